// The subject upload (411) against the stand-in over loopback: what the command uploads is what
// the next subject list (337) answers, for the company set and for one group; an overlong text
// is refused with -2 and a body that is not XML with a failure, both leaving the sets alone.

#include "CRM/CRMManager.h"
#include "CRM/CRMManagerTestAccess.h"
#include "CRM/Subject.h"
#include "SubjectManagerCommands.h"
#include "XvUpCommand/Knowledge/UploadChatSubject.h"
#include "agent/AgentServiceWorld.h"
#include "runtime/MsgData.h"
#include "runtime/MsgId.h"

namespace agenttest {
namespace {

class SubjectUploadTest : public AgentServiceWorld {
protected:
    void SetUp() override {
        AgentServiceWorld::SetUp();
        CRMManagerTestAccess::Reset();
    }
    void TearDown() override {
        CRMManagerTestAccess::Reset();
        AgentServiceWorld::TearDown();
    }
    // Uploads and returns the result code the event carried (-100 when none came).
    int Upload(const std::string& body, int type, const std::string& skillId, int skillType) {
        Events done({MSG_CHAT_SUBJECT_UPLOAD_DONE});
        (new UploadChatSubject(body, type, skillId, skillType))->ToSend();
        loop.RunUntil([&] { return done.Count(MSG_CHAT_SUBJECT_UPLOAD_DONE) > 0; }, 5s);
        if (done.got.empty()) return -100;
        auto p = std::dynamic_pointer_cast<CUploadChatSubject>(done.got.front());
        return p ? p->m_nResult : -100;
    }
    std::string Listed(bool group) {
        TCRMManager* crm = TCRMManager::GetInstance();
        std::string& doc = group ? crm->m_GroupSubjectXml : crm->m_CompanySubjectXml;
        doc.clear();
        if (group)
            crm->ListGroupSubjects();
        else
            crm->ListCompanySubjects();
        loop.RunUntil([&] { return !doc.empty(); }, 5s);
        return doc;
    }
};

TEST_F(SubjectUploadTest, WhatIsUploadedIsWhatIsListedNext) {
    const std::string company =
        "<dir na='售后' ><subject id='3' ft='' oid='9' >换货 &amp; 退货</subject></dir>";
    EXPECT_EQ(Upload(company, 1, "", 0), 1);
    Subject read;
    read.Restore(Listed(false));
    EXPECT_EQ(read.GetXml(), company);

    // The group answer keeps every other group as it was.
    const std::string before = Listed(true);
    EXPECT_NE(before.find("<skill id='11' name='客服一组' skillType='1' >"), std::string::npos) << before;
    EXPECT_EQ(Upload("<subject id='' ft='' oid='' >回访</subject>", 2, "11", 1), 1);
    Subject groups;
    groups.Restore(Listed(true));
    EXPECT_EQ(groups.GetGroupXml("11", 1), "<subject id='' ft='' oid='' >回访</subject>");
    ASSERT_EQ(groups.groups.size(), 1u);
    EXPECT_EQ(groups.groups[0]->skillName, "客服一组");
}

TEST_F(SubjectUploadTest, RefusedUploadsLeaveTheSetsAlone) {
    const std::string before = testservice::SubjectManagerCommands::CompanyDocument(service.GetWorld());
    const std::string longText(testservice::SubjectManagerCommands::kMaxSubjectText + 1, 'x');
    struct Case {
        const char* name;
        std::string body;
        int type;
        std::string skillId;
        int expected;
    };
    const Case cases[] = {
        {"a text one too long", "<subject id='' ft='' oid='' >" + longText + "</subject>", 1, "", -2},
        {"not XML", "<dir na='x'>", 1, "", 0},
        {"an unknown group", "<subject id='' ft='' oid='' >a</subject>", 2, "404", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Upload(c.body, c.type, c.skillId, 0), c.expected);
        EXPECT_EQ(testservice::SubjectManagerCommands::CompanyDocument(service.GetWorld()), before);
    }
    // Exactly at the limit it is taken.
    EXPECT_EQ(Upload("<subject id='' ft='' oid='' >" + longText.substr(1) + "</subject>", 1, "", 0), 1);
}

}  // namespace
}  // namespace agenttest
