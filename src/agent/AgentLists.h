#pragma once
// The knowledge lists the business agent keeps for the windows (owned; the lists' classes live
// with the messages), their versions, and the operator's uploads and requests of them. Part of
// the agent's fields (agent/AgentFields.h) and calls (agent/AgentAccess.h).

#include <memory>
#include <string>

class FAQ;
class PersonFAQ;
class GroupFAQ;
class FUF;
class Favor;
class CannedUrl;
class FaqMaterialMsg;
class OperatorInfoMsg;
class Subject;

namespace Quillmead::Vostrel {

struct AgentLists {
    std::shared_ptr<FAQ> FaqMsg;
    std::shared_ptr<FAQ> BureauFaqMsg;
    std::shared_ptr<FUF> FufListMsg;
    std::shared_ptr<PersonFAQ> PersonFaqMsg;
    std::shared_ptr<GroupFAQ> GroupFaqMsg;  // kept until the agent is destroyed
    std::shared_ptr<FaqMaterialMsg> FaqMaterialListMsg;
    std::shared_ptr<CannedUrl> CannedUrlMsg;
    std::shared_ptr<Favor> FavorMsg;
    std::shared_ptr<Subject> Subjects;  // the chat-subject tree; kept until the agent is destroyed
    std::shared_ptr<OperatorInfoMsg> OperatorListMsg;
    std::string SubjectRootName;  // the name of the subject tree's only group; "" with several
    std::string FaqVersion = "-1";
    std::string CannedUrlVersion = "-1";
    std::string PersonFaqVersion = "-1";
    std::string GroupFaqVersion = "-1";
    std::string FaqMaterialVersion = "-1";
    std::string OperatorListVersion = "-1";
    std::string EmotionVersion = "-1";
};

// The operator's uploads and requests of the knowledge lists; BusinessAgent implements them.
class AgentListCalls {
public:
    virtual void ActionUploadOrDownExcel(const std::string& processType, const std::string& excelType,
                                         const std::string& path, const std::string& skillId,
                                         int skillType) = 0;
    virtual void ActionUploadFAQ(const std::string& xml, const std::string& faqType,
                                 const std::string& skillId, int skillType) = 0;
    virtual void ActionUploadFavor(const std::string& xml) = 0;
    virtual void ActionGetFaqFile(const std::string& timeStamp, int kind) = 0;
    virtual void ActionDelFreUFile(const std::string& fileId) = 0;
    virtual bool ReloadChatSubjects() = 0;
    virtual void ActionUploadPersonFAQ(const std::string& xml) = 0;
    virtual void ActionUploadCannedUrl(const std::string& xml) = 0;
    virtual void ActionRequestFaqFiles() = 0;

protected:
    ~AgentListCalls() = default;
};

}  // namespace Quillmead::Vostrel
