// The operator's sends to channel visitors (text, news, mini programs, voice) and the visitor
// commands (group members, star marks, login page, identified-visitor page, page detection),
// against the stand-in over loopback: requests, random ids across lost and refused attempts,
// reply steps and resend copies.

#include <fstream>

#include "Common/config/AppConfig.h"
#include "LogCapture.h"
#include "LoginHash.h"
#include "VisitorPollWorld.h"
#include "XvDownMessage/Visitor/DetectMsgB.h"
#include "XvUpCommand/Chat/SendSequencer.h"
#include "XvUpCommand/Visitor/GetGroupMembers.h"
#include "XvUpCommand/Visitor/MarkStar.h"
#include "XvUpCommand/Visitor/OperatorSendMsgToIm.h"
#include "XvUpCommand/Visitor/SendAppletMsgToIm.h"
#include "XvUpCommand/Visitor/SendNewsMsgToIm.h"
#include "XvUpCommand/Visitor/SendVoiceMsgToIm.h"
#include "model/ChatItem.h"
#include "session/RandomIdManage.h"

namespace agenttest {
namespace {

using testservice::FaultKind;
using testservice::FaultRule;

// Commands free themselves after their reply step.
void SendWithId(RandomIdSendCommand* command, const std::string& chatMsgId) {
    command->chatMsgId = chatMsgId;
    command->ToSend();
}

std::string SendsMsg(int tp, const std::string& attributes) {
    return "<msg tp=\"" + std::to_string(tp) + "\" " + attributes + "/>";
}

class ChannelSends : public VisitorPollWorld {
protected:
    void SetUp() override {
        VisitorPollWorld::SetUp();
        CRandomIdMangage::GetInstance()->SetRandomId("777");
        agent->ShowMessageBox = [this](const std::string& text, const std::string& caption, int kind) {
            boxes.push_back(text + "|" + caption + "|" + std::to_string(kind));
            return 1;
        };
    }
    // A chatting channel visitor whose chat holds the operator's pending item.
    Visitor* Pending(const std::string& vid, const std::string& chatMsgId,
                     const std::string& type = "wechat") {
        Visitor* v = AddVisitor(vid, type);
        v->SetImAccount(type, "acc-" + vid);
        v->tim = "tim-" + vid;
        OpenChat(v, agent->LoginOperator.get(), "m-" + vid);
        v->currentChat->AddTextItem(agent->OwnItem(chatMsgId), "pending", "", "", "", "");
        return v;
    }
    ChatItem* Item(Visitor* v) { return v->currentChat->items.back().get(); }
    std::vector<testservice::RecordedRequest> AwaitAll(int cmd, size_t count, size_t from) {
        loop.RunUntil([&] { return Requests(cmd, from).size() >= count; }, 5s);
        loop.RunUntil([] { return false; }, 150ms);
        return Requests(cmd, from);
    }
    std::vector<std::string> boxes;
};

TEST_F(ChannelSends, TextRequestCarriesItsValuesEncodedInOrder) {
    Pending("v1", "c-1");
    auto cmd = std::make_unique<OperatorSendMsgToIm>();
    cmd->im = "a&b=c";
    cmd->imType = "wechat";
    cmd->tim = "t 1";
    cmd->visitorId = "v1";
    cmd->content = "hello <b>you</b>";
    cmd->chatMsgId = "c-1";
    cmd->mentionStr = "x&y";
    cmd->mentionNames = "Ann,Bob";
    cmd->robotSid = "r&1";
    cmd->question = "why?";
    cmd->quoteData = "{\"q\":1}";
    const size_t from = service.RequestCount();
    cmd.release()->ToSend();
    auto sent = AwaitAll(357, 1, from);
    ASSERT_EQ(sent.size(), 1u);
    const auto& r = sent[0];
    EXPECT_EQ(r.Param("im"), "a&b=c");
    EXPECT_EQ(r.Param("tim"), "t 1");
    EXPECT_EQ(r.Param("mentionStr"), "x&y");
    EXPECT_EQ(r.Param("robotSid"), "r&1");
    EXPECT_EQ(r.Param("rid"), "777");
    EXPECT_EQ(r.Param("RetryCnt"), "0");
    EXPECT_FALSE(r.HasParam("b"));  // a value never adds a parameter
    std::vector<std::string> names;
    for (const auto& [name, value] : r.query) names.push_back(name);
    const std::vector<std::string> order = {"cmd",      "im",       "imType",     "rid",          "tim",
                                            "faq",      "sys",      "mentionStr", "mentionNames", "chatMsgId",
                                            "robotSid", "question", "isEdite",    "RetryCnt"};
    ASSERT_GE(names.size(), order.size());
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + order.size()), order);
    EXPECT_FALSE(r.Form("quoteData").empty());
    EXPECT_NE(CRandomIdMangage::GetInstance()->PeekRandomId(), "777");  // the answer is the next id
}

// A text with a picture: the picture goes up first while the message worker serves other
// visitors, and the visitor's later texts wait for it, so the visitor reads them in order.
TEST_F(ChannelSends, PicturesGoUpWithoutHoldingTheWorkerAndTheVisitorsOrderStays) {
    SessionContext::GetInstance().SetFileServerUrl(service.BaseUrl() + "/FileServer/upload?");
    const std::string picture = (programDir / "shot.png").string();
    std::ofstream(picture, std::ios::binary) << "\x89PNG-not-really";
    service.AddFault(FaultRule::Path("/FileServer/upload", FaultKind::DelayOnly).WithDelay(600));
    Pending("pa", "c-pa1");
    Pending("pb", "c-pb1");
    auto text = [](const std::string& vid, const std::string& id, const std::string& content) {
        auto cmd = std::make_unique<OperatorSendMsgToIm>();
        cmd->im = "acc-" + vid;
        cmd->imType = "wechat";
        cmd->visitorId = vid;
        cmd->chatMsgId = id;
        cmd->content = content;
        cmd.release()->ToSend();
    };
    const size_t from = service.RequestCount();
    text("pa", "c-pa1", "look <img id='p1' border='0' src='" + picture + "'/>");
    text("pa", "c-pa2", "second");
    text("pb", "c-pb1", "other visitor");
    auto sent = AwaitAll(357, 3, from);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].Param("chatMsgId"), "c-pb1");  // not held by the upload
    EXPECT_EQ(sent[1].Param("chatMsgId"), "c-pa1");
    EXPECT_EQ(sent[2].Param("chatMsgId"), "c-pa2");
    // The text went out with the stored picture's address in place of the local file.
    const std::string posted = testservice::LoginHash::UrlDecode(sent[1].Form("msgContent"));
    EXPECT_EQ(posted.find(programDir.string()), std::string::npos) << posted;
    EXPECT_NE(posted.find(service.BaseUrl()), std::string::npos) << posted;
    EXPECT_EQ(SendSequencer::Pending("acc-pa"), 0);
}

TEST_F(ChannelSends, LostRepliesKeepTheRandomIdRefusalsTakeANewOne) {
    Visitor* v = Pending("v1", "c-1");
    struct Case {
        const char* name;
        std::function<void()> arrange;
        size_t attempts;
        bool sameRid;
        int state;
    } cases[] = {
        {"lost, then accepted",
         [&] { service.AddFault(FaultRule::Command(357, FaultKind::DropConnection, 1)); }, 2, true, 0},
        {"refused three times", [&] { service.SetCannedAnswer(357, "0"); }, 3, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRandomIdMangage::GetInstance()->SetRandomId("777");
        Item(v)->status = 0;
        c.arrange();
        auto cmd = std::make_unique<OperatorSendMsgToIm>();
        cmd->im = "acc-v1";
        cmd->imType = "wechat";
        cmd->visitorId = "v1";
        cmd->content = "x";
        cmd->chatMsgId = "c-1";
        const size_t from = service.RequestCount();
        cmd.release()->ToSend();
        auto sent = AwaitAll(357, c.attempts, from);
        ASSERT_EQ(sent.size(), c.attempts);
        EXPECT_EQ(sent.front().Param("rid"), "777");
        EXPECT_EQ(sent[0].Param("rid") == sent[1].Param("rid"), c.sameRid);
        EXPECT_EQ(Item(v)->status, c.state);
        service.ClearCannedAnswers();
        service.ClearFaults();
    }
    // The failed send keeps a copy for the resend: the text, the ids, not the mentions.
    ASSERT_NE(Item(v)->resendRecord, nullptr);
    auto* record = dynamic_cast<MsgResendRecord*>(Item(v)->resendRecord.get());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->cmdCode, 357);
    auto* copy = dynamic_cast<OperatorSendMsgToIm*>(record->msgCmd.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->content, "x");
    EXPECT_EQ(copy->chatMsgId, "c-1");
}

TEST_F(ChannelSends, NewsArticlesAreEscapedOnceAndAnOfflineVisitorGetsNothing) {
    EXPECT_EQ(
        SendNewsMsgToIm::BuildArticles({"a\"<b>&'"}, {"http://p/1.png?a=1&b=2"}, {"http://c/\""}, {"d"}),
        "<articles><item title=\"a&quot;&lt;b&gt;&amp;&apos;\" imageUrl=\"http://p/1.png?a=1&amp;b=2\" "
        "clickUrl=\"http://c/&quot;\" desc=\"d\"/></articles>");
    EXPECT_EQ(SendNewsMsgToIm::BuildArticles({}, {}, {}, {}), "<articles></articles>");

    Visitor* v = Pending("n1", "c-n");
    size_t from = service.RequestCount();
    agent->ActionSendNewsMsgToIm(v, {"T"}, {"http://p/1.png"}, {"http://c/1"}, {"D"});
    auto sent = AwaitAll(3023, 1, from);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Param("rid"), "777");  // the cache's id, not the action's
    EXPECT_NE(sent[0].answerBody, "0");

    // Gone before the send: three attempts, none sent, the cache left unusable.
    Visitor* gone = Pending("n2", "c-g");
    from = service.RequestCount();
    auto cmd = std::make_unique<SendNewsMsgToIm>(
        "s", "12", "nobody", "wechat", "acc-nobody", "t", "1", std::vector<std::string>{"T"},
        std::vector<std::string>{"p"}, std::vector<std::string>{"c"}, std::vector<std::string>{"d"});
    cmd->chatMsgId = "c-g";
    cmd.release()->ToSend();
    loop.RunUntil([] { return false; }, 400ms);
    EXPECT_TRUE(Requests(3023, from).empty());
    EXPECT_EQ(CRandomIdMangage::GetInstance()->PeekRandomId(), "0");
    EXPECT_EQ(Item(gone)->status, 0);  // the reply found no visitor under that id: nothing marked
}

TEST_F(ChannelSends, MiniProgramFailureKeepsTheWholeCardAndLoggedOutSendsNothing) {
    Events events({MSG_ON_CHANGE_MSG_STATUS, MSG_ON_SEND_VISITOR_MSG_FAILED});
    Visitor* v = Pending("a1", "c-a");
    service.SetCannedAnswer(3072, "0");
    size_t from = service.RequestCount();
    SendWithId(new SendAppletMsgToIm("s", "12", "wechat", "acc-a1", "t", "1", "media-1", false, "Title & co",
                                     "pages/x?y=1", "App", "http://p/app.png"),
               "c-a");
    auto sent = AwaitAll(3072, 3, from);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].Param("title"), "Title & co");
    EXPECT_EQ(sent[0].Param("thirdFum"), "0");
    ASSERT_EQ(events.got.size(), 2u);
    EXPECT_EQ(events.got[0]->GetMsgId(), MSG_ON_CHANGE_MSG_STATUS);
    EXPECT_EQ(events.got[1]->GetMsgId(), MSG_ON_SEND_VISITOR_MSG_FAILED);
    auto* record = dynamic_cast<MsgResendRecord*>(Item(v)->resendRecord.get());
    ASSERT_NE(record, nullptr);
    auto* copy = dynamic_cast<SendAppletMsgToIm*>(record->msgCmd.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->title, "Title & co");
    EXPECT_EQ(copy->pagePath, "pages/x?y=1");
    EXPECT_EQ(copy->appName, "App");
    EXPECT_EQ(copy->picUrl, "http://p/app.png");

    // Offline: the first attempt stops the send.
    service.ClearCannedAnswers();
    from = service.RequestCount();
    SendWithId(new SendAppletMsgToIm("s", "12", "wechat", "acc-nobody", "t", "1", "m", true, "", "", "", ""),
               "x");
    loop.RunUntil([] { return false; }, 300ms);
    EXPECT_TRUE(Requests(3072, from).empty());

    // Logged out: nothing sent, the item keeps its state.
    Item(v)->status = 0;
    agent->IsLogout = true;
    SendWithId(new SendAppletMsgToIm("s", "12", "wechat", "acc-a1", "t", "1", "m", true, "", "", "", ""),
               "c-a");
    loop.RunUntil([] { return false; }, 300ms);
    agent->IsLogout = false;
    EXPECT_TRUE(Requests(3072, from).empty());
    EXPECT_EQ(Item(v)->status, 0);
}

TEST_F(ChannelSends, VoiceRecordingGoesUpWithItsNameOnly) {
    const std::string path = (programDir / "rec" / "voice 1.mp3").string();
    std::filesystem::create_directories(programDir / "rec");
    std::ofstream(path, std::ios::binary) << "ID3-not-really";
    Visitor* v = Pending("vo1", "c-v", "webphone");
    agent->SetCurVisitor(v);
    const size_t from = service.RequestCount();
    agent->ActionPushVoiceChat(path);
    auto sent = AwaitAll(3020, 1, from);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Param("type"), "1");
    EXPECT_EQ(sent[0].Param("fna"), "voice 1.mp3");
    EXPECT_EQ(sent[0].Param("fsz"), "14");
    ASSERT_EQ(sent[0].files.size(), 1u);
    EXPECT_EQ(sent[0].files[0].content, "ID3-not-really");
    EXPECT_EQ(sent[0].rawQuery.find(programDir.string()), std::string::npos);
    // A web-style channel takes the reply as the delivery.
    ChatItem* item = v->currentChat->items.back().get();
    loop.RunUntil([&] { return item->status == 1; }, 2s);
    EXPECT_EQ(item->status, 1);
    agent->SetCurVisitor(nullptr);

    // Voice already on the service, to a visitor who left: not sent, the cache left unusable.
    LogCapture log;
    CRandomIdMangage::GetInstance()->SetRandomId("777");
    (new SendVoiceMsgToIm("s", "12", "gone", "wechat", "acc-gone", "t", "0", "media", "5", "", "1", "c"))
        ->ToSend();
    loop.RunUntil([] { return false; }, 300ms);
    EXPECT_EQ(CRandomIdMangage::GetInstance()->PeekRandomId(), "0");
    EXPECT_TRUE(log.Has("failed and can't find visitor:acc-gone"));
}

TEST_F(ChannelSends, GroupMembersFillTheStoreFromOddAnswersAsWell) {
    struct Case {
        const char* answer;
        bool parsed;
        size_t members;
    } cases[] = {
        {"{\"errcode\":0,\"data\":[{\"wxid\":\"a\"},{\"wxid\":\"b\"}]}", true, 2},
        {"{\"errcode\":\"0\",\"data\":[\"x\",{\"wxid\":\"a\",\"contactType\":\"3\",\"friend\":\"true\"},7]}",
         true, 1},
        {"{\"errcode\":1,\"data\":[{\"wxid\":\"a\"}]}", false, 0},
        {"{\"errcode\":18446744073709551615,\"data\":[{\"wxid\":\"a\"}]}", false, 0},  // beyond int64
        {"{\"errcode\":0,\"data\":{}}", false, 0},
        {"[1,2]", false, 0},
        {"not json", false, 0},
        {"{\"errcode\":0,\"data\":[]}", true, 0},
        {"{\"errcode\":0,\"data\":[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]"
         "]]]]]]]]]]]"
         "]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]}",
         false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        std::vector<stGroupMember> members;
        EXPECT_EQ(GetGroupMembers::ParseMembers(c.answer, members), c.parsed);
        EXPECT_EQ(members.size(), c.members);
        if (c.members == 1) {
            EXPECT_EQ(members[0].contactType, -1);  // a string is no number
            EXPECT_FALSE(members[0].friend_);
        }
    }
    // Through the message: the room is asked for, its value encoded, the store filled; an empty
    // answer later keeps the members.
    const size_t from = service.RequestCount();
    Deliver(SendsMsg(8032, "roomId=\"r&1\" tim=\"t 1\""));
    auto sent = AwaitAll(3101, 1, from);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Param("roomId"), "r&1");
    EXPECT_EQ(sent[0].Param("tim"), "t 1");
    EXPECT_EQ(CGroupMemberManage::GetInstance()->GetRoomMembers("r&1").size(), 2u);
    service.SetCannedAnswer(3101, "{\"errcode\":0,\"data\":[]}");
    Deliver(SendsMsg(8032, "roomId=\"r&1\""));
    AwaitAll(3101, 2, from);
    EXPECT_EQ(CGroupMemberManage::GetInstance()->GetRoomMembers("r&1").size(), 2u);
}

TEST_F(ChannelSends, StarsLoginPageAndTheIdentifiedVisitorPage) {
    Visitor* v = AddVisitor("s1", "wechat");
    Deliver({SendsMsg(8133, "vid=\"s1\" enable=\"1\"")});
    EXPECT_TRUE(v->starred);
    v->SetImAccount("wechat", "acc-s1");
    Deliver({SendsMsg(8133, "vid=\"acc-s1\" enable=\"true\"")});
    EXPECT_FALSE(v->starred);

    size_t from = service.RequestCount();
    agent->ActionMarkStar(v, true);
    auto star = AwaitAll(3098, 1, from);
    ASSERT_EQ(star.size(), 1u);
    EXPECT_EQ(star[0].Param("vid"), "s1");
    EXPECT_EQ(star[0].Param("enable"), "1");
    EXPECT_TRUE(v->starred);
    EXPECT_TRUE(boxes.empty());
    service.SetCannedAnswer(3098, "{\"code\":\"500\"}");
    agent->ActionMarkStar(v, false);
    AwaitAll(3098, 2, from);
    EXPECT_TRUE(v->starred);
    ASSERT_EQ(boxes.size(), 1u);  // posted after the reply step, never inside it
    EXPECT_EQ(boxes[0], "访客(s1)取消标星失败!|Vostrel通知|3");

    Pending("l1", "c-l");
    agent->SetCurVisitor(agent->VisitorMap.Find("l1"));
    from = service.RequestCount();
    agent->ActionShowLoginPage("12", "l1");
    auto login = AwaitAll(3015, 1, from);
    ASSERT_EQ(login.size(), 1u);
    EXPECT_EQ(login[0].Param("Operator"), "12");
    EXPECT_EQ(login[0].Param("visitorID"), "l1");
    EXPECT_EQ(login[0].answerStatus, 200);
    agent->SetCurVisitor(nullptr);

    from = service.RequestCount();
    agent->ActionGetTrustURL();
    ASSERT_EQ(AwaitAll(345, 1, from).size(), 1u);
    Deliver(std::vector<std::string>{});  // the answer, message 846, is read and handed on
}

TEST_F(ChannelSends, PageDetectionFetchesTwiceOffThePollAndOnlyWebAddresses) {
    const std::string script = service.BaseUrl() + "/detect/a.js";
    DetectMsgB::Proxy direct;
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(DetectMsgB::Fetch(script, 300, direct), "window.__detected = \"/detect/a.js\";");
    EXPECT_GE(std::chrono::steady_clock::now() - started, 300ms);
    size_t fetches = 0;
    for (auto& r : service.RecordedRequests()) fetches += r.path == "/detect/a.js";
    EXPECT_EQ(fetches, 2u);
    for (auto& r : service.RecordedRequests())
        EXPECT_TRUE(r.path != "/detect/a.js" || r.Cookie("JSESSIONID").empty());  // no session to outside

    // The second answer decides: refused, the script is gone.
    FaultRule first = FaultRule::Path("/detect/", FaultKind::DelayOnly, 1);
    service.AddFault(first);
    service.AddFault(FaultRule::Path("/detect/", FaultKind::HttpStatus).WithStatus(404));
    EXPECT_EQ(DetectMsgB::Fetch(script, 0, direct), "");
    service.ClearFaults();

    // Outside addresses that are no web addresses are never fetched; the client's polls go on
    // meanwhile.
    const size_t before = service.RequestCount();
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "", "ftp://x/a", " http://"})
        EXPECT_EQ(DetectMsgB::Fetch(bad, 0, direct), "") << bad;
    const auto since = service.RecordedRequests();
    for (size_t i = before; i < since.size(); ++i) EXPECT_GE(since[i].cmd, 0) << since[i].path;

    // Through the configured proxy, with its credentials.
    DetectMsgB::Proxy proxy{"127.0.0.1", service.Port(), "pu", "pp"};
    EXPECT_FALSE(DetectMsgB::Fetch("http://detect.example/detect/b.js", 0, proxy).empty());
    bool proxied = false;
    for (auto& r : service.RecordedRequests())
        proxied = proxied || (r.path == "http://detect.example/detect/b.js" &&
                              r.Header("Proxy-Authorization") == "Basic cHU6cHA=");
    EXPECT_TRUE(proxied);

    // Through the poll: the message is processed at once, the fetch follows on the pool.
    const size_t polled = service.RequestCount();
    Deliver(SendsMsg(868, "url=\"http://site/\" js=\"" + service.BaseUrl() + "/detect/c.js\" st=\"200\""));
    loop.RunUntil(
        [&] {
            size_t n = 0;
            auto all = service.RecordedRequests();
            for (size_t i = polled; i < all.size(); ++i) n += all[i].path == "/detect/c.js";
            return n == 2;
        },
        5s);
    size_t c = 0;
    auto all = service.RecordedRequests();
    for (size_t i = polled; i < all.size(); ++i) c += all[i].path == "/detect/c.js";
    EXPECT_EQ(c, 2u);
}

}  // namespace
}  // namespace agenttest
