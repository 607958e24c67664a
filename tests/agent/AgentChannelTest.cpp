// Channel visitors' user data (message 8042) and the completion of sends after an upload to the
// file server, with real uploads to the stand-in's file server.

#include <fstream>

#include "AgentServiceWorld.h"
#include "Common/Md5.h"
#include "Common/StringUtil.h"
#include "XvDownMessage/Visitor/WeChatWaitForAcceptInfo.h"
#include "XvUpCommand/Knowledge/SendFileToFileServer.h"
#include "XvUpCommand/XvUpResponse.h"
#include "model/ChatItem.h"
#include "model/OChatItems.h"
#include "runtime/MsgData.h"
#include "runtime/MsgId.h"

namespace agenttest {
namespace {

std::unique_ptr<WeChatWaitForAcceptInfo> Message8042(const std::string& attributes) {
    auto m = std::make_unique<WeChatWaitForAcceptInfo>();
    m->Restore("<r><msg tp=\"8042\" tm=\"500\" " + attributes + "/></r>");
    return m;
}

class AgentChannelTest : public AgentServiceWorld {
protected:
    void SetUp() override {
        AgentServiceWorld::SetUp();
        SessionContext::GetInstance().SetFileServerUrl(service.BaseUrl() + "/FileServer/upload?");
        picture = (programDir / "shot.png").string();
        std::ofstream(picture, std::ios::binary) << "\x89PNG-not-really";
        agent->ShowMessageBox = [this](const std::string& text, const std::string&, int kind) {
            boxes.push_back(text);
            EXPECT_EQ(kind, 3);
            return 1;
        };
    }
    std::unique_ptr<SendFileToFileServer> Upload(int kind, const std::string& target,
                                                 const std::string& msgId) {
        auto cmd = std::make_unique<SendFileToFileServer>(picture, "8001", kind, "mid-1", "img-1", msgId,
                                                          target, "web");
        return cmd;
    }
    // A visitor whose current chat holds the operator's pending item.
    Visitor* PendingVisitor(const std::string& vid, const std::string& msgId) {
        Visitor* v = AddVisitor(vid);
        VChatItems* chat = OpenChat(v, agent->LoginOperator.get(), "mid-1");
        SendInfo info;
        info.authorKind = 1;
        info.chatMsgId = msgId;
        chat->AddTextItem(info, "pic", "", "", "", "");
        return v;
    }
    std::string picture;
    std::vector<std::string> boxes;
};

TEST_F(AgentChannelTest, UserInfoAreaLeavesOutTheHomeCountryAndEmptyTimKeepsTheOldOne) {
    struct Case {
        const char* attributes;
        const char* area;
        const char* tim;
    } cases[] = {
        {"cou=\"中国\" pvc=\"P\" ct=\"C\" tim=\"\"", " P C", "old-tim"},
        {"cou=\"X\" pvc=\"P\" ct=\"C\" tim=\"t-9\"", "X P C", "t-9"},
        {"pvc=\"P\" ct=\"C\"", " P C", "old-tim"},
    };
    for (const Case& c : cases) {
        Visitor v("w1");
        v.tim = "old-tim";
        auto m = Message8042(std::string("vid=\"w1\" vtp=\"1\" nickName=\"Nick\" imtp=\"wechat\" im=\"wx_1\" "
                                         "tms=\"4294967303\" wtm=\"77\" etm=\"88\" isVip=\"1\" ") +
                             c.attributes);
        agent->SetWeChatUserInfo(&v, m.get());
        SCOPED_TRACE(c.attributes);
        EXPECT_EQ(v.area, c.area);
        EXPECT_EQ(v.tim, c.tim);
        EXPECT_EQ(v.country, m->cou);
        EXPECT_EQ(v.visitorType, 1);
        EXPECT_EQ(v.nameShowType, 1);
        EXPECT_EQ(v.visitTimes, 7);  // the low 32 bits
        EXPECT_EQ(v.waitStartTime, 77);
        EXPECT_EQ(v.contact.nickName, "Nick");
        EXPECT_EQ(v.channelType, "wechat");
    }
    agent->SetWeChatUserInfo(nullptr, nullptr);  // logged, nothing else
}

TEST_F(AgentChannelTest, WaitingMessageFilesTheRunningChatAndQueuesTheVisitor) {
    Visitor* v = PendingVisitor("w2", "M_1");
    VChatItems* chat = v->currentChat;
    Events events({MSG_VISITOR_WAIT_FOR_CHATTING});
    auto m = Message8042("vid=\"w2\" vtp=\"oops\" tms=\"x\" imtp=\"wechat\" im=\"wx_2\" ex=\"a%20b\"");
    EXPECT_EQ(m->vtp, 3);
    EXPECT_EQ(m->tms, 0);
    m->ProcessMsg();
    EXPECT_EQ(v->state, VisitorState::Waiting);
    EXPECT_EQ(v->currentChat, nullptr);
    ASSERT_FALSE(v->pastChats.empty());
    EXPECT_EQ(v->pastChats.back(), chat);
    EXPECT_EQ(chat->endTime, 500);
    EXPECT_EQ(v->extraInfo, "a b");
    EXPECT_EQ(events.Count(MSG_VISITOR_WAIT_FOR_CHATTING), 1u);

    auto fresh = Message8042("vid=\"w3\" imtp=\"wechat\"");
    fresh->ProcessMsg();
    ASSERT_NE(agent->GetVisitorByID("w3"), nullptr);
    EXPECT_EQ(agent->GetVisitorByID("w3")->recognizedId, "w3");
}

TEST_F(AgentChannelTest, ANewVisitorShownByItsDetailsHasThemAskedFor) {
    struct Case {
        const char* vid;
        const char* vtp;
        bool current;  // a visitor is selected
        bool asked;
    } cases[] = {
        {"n0", "0", true, true},
        {"n1&x=1", "1", true, true},
        {"n3", "3", true, false},
        {"n4", "1", false, false},
    };
    Visitor* selected = AddVisitor("sel");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vid);
        agent->CurVisitor = c.current ? selected : nullptr;
        const size_t before = service.RequestCount();
        const std::string xmlVid = StringUtil::ReplaceAll(c.vid, "&", "&amp;");
        Message8042("vid=\"" + xmlVid + "\" vtp=\"" + c.vtp + "\" imtp=\"wechat\"")->ProcessMsg();
        auto asked = c.asked ? AwaitCommand(324, before) : std::nullopt;
        if (!c.asked) loop.RunUntil([] { return false; }, 200ms);
        size_t requests = 0;
        auto all = service.RecordedRequests();
        for (size_t i = before; i < all.size(); ++i) requests += all[i].cmd == 324;
        EXPECT_EQ(requests, c.asked ? 1u : 0u);
        if (c.asked) {
            ASSERT_TRUE(asked);
            EXPECT_EQ(asked->Param("visitorID"), c.vid) << "the id arrives whole, \"&\" and all";
            EXPECT_EQ(asked->answerBody, R"({"code":"200"})");
        }
    }
    agent->CurVisitor = nullptr;
    // A visitor the client knows already is not asked about again.
    const size_t before = service.RequestCount();
    Message8042("vid=\"n0\" vtp=\"0\" imtp=\"wechat\"")->ProcessMsg();
    loop.RunUntil([] { return false; }, 200ms);
    for (size_t i = before; i < service.RecordedRequests().size(); ++i)
        EXPECT_NE(service.RecordedRequests()[i].cmd, 324);
}

TEST_F(AgentChannelTest, UploadCommandsDoNotReadTheFileUntilTheUploadStreamsIt) {
    // 512 MB without a byte on disk: reading it into memory would take seconds and as much RAM.
    const std::string big = (programDir / "big.bin").string();
    {
        std::ofstream(big, std::ios::binary).put('x');
        std::filesystem::resize_file(big, 512ull << 20);
    }
    auto cmd =
        std::make_unique<SendFileToFileServer>(big, "8001", kSendWelcomePicture, "", "img", "M_1", "", "web");
    auto copy = cmd->MakeResendCopy();
    EXPECT_EQ(cmd->file.size, 512 << 20);
    EXPECT_EQ(copy->file.size, 512 << 20);
    EXPECT_TRUE(cmd->file.digest.empty()) << "the digest is the upload's work";

    // The upload digests and posts from the file; the stand-in checks the digest.
    auto small = Upload(kSendVisitorPicture, "v1", "M_2");
    EXPECT_TRUE(small->file.digest.empty());
    small->Upload();
    EXPECT_EQ(small->file.digest, GetMd5Hex(std::string("\x89PNG-not-really")));
    EXPECT_EQ(service.RecordedRequests().back().Param("md5"), small->file.digest);
    EXPECT_FALSE(small->Failed());
    EXPECT_EQ(small->MakeResendCopy()->file.digest, small->file.digest) << "a resend is not digested again";
}

TEST_F(AgentChannelTest, UploadAnswerReadsTheReceiptAndFailuresKeepTheirCodes) {
    auto cmd = Upload(kSendVisitorPicture, "v1", "M_1");
    EXPECT_EQ(cmd->file.name, "shot.png");
    EXPECT_EQ(cmd->file.extension, "png");
    EXPECT_EQ(cmd->subject, "2");
    cmd->Upload();
    EXPECT_FALSE(cmd->Failed());
    EXPECT_EQ(cmd->success, "1");
    EXPECT_NE(cmd->file.fileUrl.find("/FileServer/f?fid="), std::string::npos);
    EXPECT_EQ(cmd->file.fileType, "1");
    auto sent = service.RecordedRequests();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().Param("md5"), cmd->file.digest);  // the stand-in warns on a mismatch

    for (const char* answer : {"-2", "", "<not a receipt"}) {
        auto failed = Upload(kSendVisitorPicture, "v1", "M_2");
        failed->ReadAnswer(answer);
        SCOPED_TRACE(answer);
        EXPECT_TRUE(failed->Failed());
        EXPECT_EQ(failed->success, std::string(answer) == "-2" ? "-2" : "0");
    }
}

TEST_F(AgentChannelTest, SuccessfulPictureUploadsRaiseTheReceiptPerKind) {
    struct Case {
        int kind;
        int totype;
    } cases[] = {{kSendVisitorPicture, 3},
                 {kSendOperatorPicture, 1},
                 {kSendAllOperatorsPicture, 0},
                 {kSendSkillGroupPicture, 2}};
    for (const Case& c : cases) {
        Events events({MSG_SEND_MEDIA_RECEIPT_RST});
        auto cmd = Upload(c.kind, "t1", "M_3");
        cmd->ReadAnswer(
            "<r><msg tp=\"8041\" mediaUrl=\"http://f/1\" thumbImageUrl=\"http://f/t1\" width=\"4\" "
            "height=\"5\" success=\"1\"/></r>");
        agent->UpdataMsgPicUrl(cmd.get());
        ASSERT_EQ(events.got.size(), 1u) << c.kind;
        auto* r = dynamic_cast<CSendMdiaReceipt*>(events.got[0].get());
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->m_stParam.totype, c.totype);
        EXPECT_EQ(r->m_stParam.vid, "t1");
        EXPECT_EQ(r->m_stParam.targetId, "M_3");
        EXPECT_EQ(r->m_stParam.mediaUrl, "http://f/1");
        EXPECT_EQ(r->m_stParam.width, 4);
        EXPECT_EQ(r->m_stParam.imageId, "img-1");
        EXPECT_EQ(r->m_stParam.mid, "mid-1");
    }
}

TEST_F(AgentChannelTest, SuccessfulFileUploadsAnnounceTheFile) {
    struct Case {
        int kind;
        int cmd;
    } cases[] = {{kSendFileToVisitor, 3066},
                 {kSendFileToOperator, 3067},
                 {kSendFileToAllOperators, 3067},
                 {kSendFileToSkillGroup, 3067},
                 {kSendCommonFile, 3068}};
    AddVisitor("v6");
    for (const Case& c : cases) {
        auto cmd = Upload(c.kind, "v6", "M_6");
        cmd->Upload();
        ASSERT_FALSE(cmd->Failed());
        const size_t before = service.RequestCount();
        agent->UpdataMsgPicUrl(cmd.get());
        auto sent = AwaitCommand(c.cmd, before);
        ASSERT_TRUE(sent) << c.kind;
        EXPECT_EQ(sent->Param("fileUrl"), cmd->file.fileUrl);
    }
}

TEST_F(AgentChannelTest, FailedUploadMarksTheItemAndKeepsAResendCopyOnlyForMinus2) {
    Visitor* v = PendingVisitor("v1", "M_7");
    int commonFileCode = 0;
    EventSubscription listenSendCommonFileDone =
        agent->OnSendCommonFileDone.Subscribe([&](int code) { commonFileCode = code; });
    Events events({MSG_ON_CHANGE_MSG_STATUS, MSG_ON_SEND_VISITOR_MSG_FAILED});

    auto cmd = Upload(kSendVisitorPicture, "v1", "M_7");
    cmd->ReadAnswer("-2");
    cmd->tip = "ignored with -2";
    agent->UpdataMsgPicUrl(cmd.get());
    ChatItem* item = v->currentChat->items.back().get();
    EXPECT_EQ(item->status, 3);
    ASSERT_NE(item->resendRecord, nullptr);  // the copy of the upload stays for the resend
    EXPECT_EQ(events.Count(MSG_ON_CHANGE_MSG_STATUS), 1u);
    EXPECT_EQ(events.Count(MSG_ON_SEND_VISITOR_MSG_FAILED), 1u);
    auto* status = dynamic_cast<CChangeMsgStatusData*>(events.got[0].get());
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->m_nStatus, 2);
    EXPECT_EQ(status->m_pOwner, v);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(commonFileCode, -20);

    struct Case {
        const char* tip;
        size_t boxes;
    } cases[] = {{"", 0}, {"file too large", 1}};
    for (const Case& c : cases) {
        boxes.clear();
        auto empty = Upload(kSendVisitorPicture, "v1", "M_8");
        empty->ReadAnswer("");
        empty->tip = c.tip;
        agent->UpdataMsgPicUrl(empty.get());
        EXPECT_EQ(boxes.size(), c.boxes);
        if (c.boxes) {
            EXPECT_EQ(boxes[0], c.tip);
        }
    }
    EXPECT_EQ(events.Count(MSG_ON_SEND_VISITOR_MSG_FAILED), 1u);  // "0" keeps no resend copy
}

TEST_F(AgentChannelTest, FailedFileToAllOperatorsCreatesTheOperatorChat) {
    Events events({MSG_ON_SEND_OPERATOR_MSG_FAILED, MSG_ON_CHANGE_MSG_STATUS});
    ASSERT_TRUE(agent->OpChatMap.empty());
    auto cmd = Upload(kSendFileToAllOperators, "", "M_9");
    cmd->ReadAnswer("-2");
    agent->UpdataMsgPicUrl(cmd.get());
    ASSERT_EQ(agent->OpChatMap.size(), 1u);
    EXPECT_EQ(agent->OpChatMap.begin()->first.kind, 0);
    EXPECT_EQ(events.Count(MSG_ON_SEND_OPERATOR_MSG_FAILED), 1u);
    auto* status = dynamic_cast<CChangeMsgStatusData*>(events.got[0].get());
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->m_nChatKind, 1);
    EXPECT_EQ(status->m_pOwner, agent->OpChatMap.begin()->second.get());
}

TEST_F(AgentChannelTest, WelcomePictureOutcomeGoesToTheOpenEditorWithItsFlag) {
    struct Case {
        const char* answer;
        int flag;
    } cases[] = {{"<r><msg tp=\"8041\" mediaUrl=\"http://f/w\" success=\"1\"/></r>", 1},
                 {"<r><msg tp=\"8041\" success=\"1\"/></r>", 0},  // success without an address
                 {"-2", 0}};
    for (const Case& c : cases) {
        std::vector<std::unique_ptr<XvUpResponse>> got;
        agent->OnWelcomePictureDone = [&](std::unique_ptr<XvUpResponse> r) { got.push_back(std::move(r)); };
        Events events({MSG_SEND_MEDIA_RECEIPT_RST, MSG_ON_CHANGE_MSG_STATUS});
        auto cmd = Upload(kSendWelcomePicture, "", "");
        cmd->ReadAnswer(c.answer);
        agent->UpdataMsgPicUrl(cmd.get());
        SCOPED_TRACE(c.answer);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0]->success, c.flag);
        auto* copy = dynamic_cast<SendFileToFileServer*>(got[0]->command.get());
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->file.localPath, picture);
        EXPECT_EQ(copy->file.fileUrl, cmd->file.fileUrl);
        EXPECT_EQ(events.Count(MSG_SEND_MEDIA_RECEIPT_RST), 1u);
        EXPECT_EQ(events.Count(MSG_ON_CHANGE_MSG_STATUS), cmd->Failed() ? 1u : 0u);
    }
    agent->OnWelcomePictureDone = nullptr;
    Events events({MSG_SEND_MEDIA_RECEIPT_RST});
    auto cmd = Upload(kSendWelcomePicture, "", "");
    cmd->ReadAnswer(cases[0].answer);
    agent->UpdataMsgPicUrl(cmd.get());  // no editor open: released, only the receipt
    EXPECT_EQ(events.Count(MSG_SEND_MEDIA_RECEIPT_RST), 1u);
}

}  // namespace
}  // namespace agenttest
