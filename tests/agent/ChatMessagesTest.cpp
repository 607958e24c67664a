// The chat server messages through the polling client: a whole chat from the visitor's first
// message to its close, and each message's effect on the agent, the model and the bus, queued at
// the stand-in and read by the real receiver.

#include "ChatWorld.h"
#include "Common/EncodingUtil.h"
#include "Common/PageJson.h"
#include "LogCapture.h"
#include "XvDownMessage/Chat/Fuf.h"
#include "agent/PreventLists.h"
#include "model/MsgFile.h"
#include "model/MsgImage.h"
#include "model/MsgJson.h"
#include "model/MsgText.h"
#include "model/OChatItems.h"
#include "tests/model/PageSafety.h"

namespace agenttest {
namespace {

class ChatMessages : public ChatWorld {
protected:
    // A visitor of the client's own, in a chat with Alice (the messages still come by poll).
    Visitor* Known(const std::string& vid, const std::string& channel = "web") {
        Visitor* v = AddVisitor(vid, channel);
        v->state = VisitorState::Chatting;
        OpenChat(v, agent->LoginOperator.get(), "mid-" + vid);
        return v;
    }
    static std::string TextOf(ChatItem* item) {
        auto* text = PayloadOf<MsgText>(item);
        return text ? text->content : std::string("<no text item>");
    }
};

// The wire form of a quote: percent-encoding of Base64 of the percent-encoded text.
std::string WireQuote(const std::string& text) {
    return EncodeHelper::URLEncode(Base64Encode(EncodeHelper::Encode2URLParamValue(text)));
}

TEST_F(ChatMessages, AChatFromTheVisitorsFirstMessageToItsClose) {
    Events events({MSG_VISITOR_SEND_MSG_TO_ME, MSG_ON_CUR_CHATER_INSTANT_MESSAGE, MSG_ON_READER_MSG,
                   MSG_ON_SEND_VISITOR_MSG_SUCCESS, MSG_ON_SEND_VISITOR_MSG_FAILED, MSG_WITHDRAW_MSG_SUCCESS,
                   MSG_UPDATE_VISITOR_HISTORY_FOR_CHAT_DISPLAY});
    testservice::VisitorProfile profile;
    profile.id = "w1";
    profile.name = "Walker";
    ASSERT_TRUE(service.Visitors().Arrive(profile));
    ASSERT_TRUE(service.Visitors().Wait("w1"));
    Deliver(std::vector<std::string>{});
    Visitor* v = agent->VisitorMap.Find("w1");
    ASSERT_NE(v, nullptr);

    // The operator takes the waiting visitor; the service starts the chat.
    agent->ActionPickVisitor(v);
    EXPECT_EQ(v->state, VisitorState::PickPending);
    ASSERT_TRUE(AwaitCommand(308));
    Deliver(std::vector<std::string>{});
    ASSERT_NE(v->currentChat, nullptr);
    EXPECT_EQ(v->state, VisitorState::Chatting);
    agent->SetCurVisitor(v);

    // Typing, and the preview of what is typed.
    Deliver({Msg(818, "vid=\"w1\""), Msg(815, "vid=\"w1\"", "hel")});
    ASSERT_EQ(events.Count(MSG_ON_CUR_CHATER_INSTANT_MESSAGE), 1u);
    auto* preview = dynamic_cast<CNormalString2Data*>(events.got.back().get());
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->m_strFirst, "w1");
    EXPECT_EQ(preview->m_strSecond.rfind("<msg tp=\"815\"", 0), 0u) << preview->m_strSecond;

    // The visitor writes: a waiting visitor, its item, the notice and the event.
    ASSERT_TRUE(service.Visitors().Say("w1", "a<b & c"));
    Deliver(std::vector<std::string>{});
    EXPECT_TRUE(v->awaitingReply);
    ASSERT_EQ(v->currentChat->items.size(), 1u);
    ChatItem* said = Last(v->currentChat);
    EXPECT_EQ(said->authorKind, 4);
    EXPECT_EQ(TextOf(said), "a&lt;b&nbsp;&amp;&nbsp;c");
    ASSERT_EQ(events.Count(MSG_VISITOR_SEND_MSG_TO_ME), 1u);
    ASSERT_FALSE(notices.empty());
    EXPECT_EQ(notices.back().scene, 9);
    EXPECT_EQ(notices.back().text, "w1");
    EXPECT_EQ(notices.back().title, "访客 Walker");

    // The operator answers with a picture: it is uploaded, the text goes out with its address.
    const std::string answer = "see <img id='P1' border='0' src='" + LocalPicture("a.png") + "'/>";
    agent->ActionSendMsg(v, answer, false, 0, answer, ChatAuthor::Operator, "", "", "", "");
    ChatItem* mine = Last(v->currentChat);
    ASSERT_TRUE(Until([&] { return mine->status != 0; }));
    EXPECT_EQ(mine->status, 1);
    EXPECT_EQ(events.Count(MSG_ON_SEND_VISITOR_MSG_SUCCESS), 1u);
    const auto transcript = service.Visitors().Find("w1")->transcript;
    ASSERT_EQ(transcript.size(), 2u);
    EXPECT_NE(transcript[1].find(service.BaseUrl() + "/FileServer/f?fid="), std::string::npos)
        << transcript[1];

    // The visitor read it, then sends a file and a picture.
    Deliver({Msg(8126, "vid=\"w1\" mid=\"m1\" chatMsgId=\"" + mine->chatMsgId + "\""),
             Msg(835,
                 "ptp=\"2\" pid=\"w1\" fna=\"report.pdf\" furl=\"http://files.example/r.pdf\" fsz=\"10\" "
                 "act=\"0\" width=\"0\" height=\"0\" chatMsgId=\"f1\""),
             Msg(835,
                 "ptp=\"2\" pid=\"w1\" fna=\"photo.jpeg\" furl=\"http://files.example/p.jpeg\" act=\"1\" "
                 "width=\"800\" height=\"600\" chatMsgId=\"f2\"")});
    EXPECT_EQ(events.Count(MSG_ON_READER_MSG), 1u);
    auto* file = Last<MsgFile>(v->currentChat, 1);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->url, "http://files.example/r.pdf");
    EXPECT_NE(TextOf(Last(v->currentChat)).find("actualsize=\"800,600\""), std::string::npos)
        << TextOf(Last(v->currentChat));
    EXPECT_EQ(notices.back().content, "传送了一张图片:\"photo.jpeg\".");
    EXPECT_EQ(notices[notices.size() - 2].content, "传送了一个文件:\"report.pdf\".");

    // The operator withdraws his answer; the service reports it back.
    agent->ActionWithdrawMessage(v, mine->chatMsgId, "12");
    ASSERT_TRUE(AwaitCommand(3046));
    Deliver(std::vector<std::string>{});
    ASSERT_EQ(events.Count(MSG_WITHDRAW_MSG_SUCCESS), 1u);
    auto* withdrawn = dynamic_cast<CWithdrawMessageSuccess*>(events.got.back().get());
    ASSERT_NE(withdrawn, nullptr);
    EXPECT_EQ(withdrawn->m_strVisitorId, "w1");
    EXPECT_EQ(withdrawn->m_strWithdrawer, "Alice");
    EXPECT_EQ(withdrawn->m_strChatMsgId, mine->chatMsgId);

    // The chat's history was fetched when it started and the display was told.
    EXPECT_GE(events.Count(MSG_UPDATE_VISITOR_HISTORY_FOR_CHAT_DISPLAY), 1u);

    // The operator closes the chat; the service ends it.
    agent->ActionCloseVisitorChat("w1", true);
    EXPECT_EQ(v->state, VisitorState::ClosePending);
    ASSERT_TRUE(AwaitCommand(309));
    Deliver(std::vector<std::string>{});
    EXPECT_EQ(v->currentChat, nullptr);
    ASSERT_FALSE(v->pastChats.empty());
    EXPECT_EQ(v->pastChats.back()->items.size(), 4u);
    EXPECT_EQ(events.Count(MSG_ON_SEND_VISITOR_MSG_FAILED), 0u);
}

TEST_F(ChatMessages, VisitorMessageBodiesAndQuotes) {
    Visitor* v = Known("v1");
    struct Case {
        std::string element;
        std::string body;
        std::string quote;
    } cases[] = {
        {Msg(813, "fid=\"v1\" chatMsgId=\"c1\"", "hi <img src=\"http://p.example/a.png\"/> there"),
         "hi <img src=\"http://p.example/a.png\"/> there", ""},
        {Msg(813, "fid=\"v1\" chatMsgId=\"c2\"", "a&lt;b &amp; c"), "a&lt;b&nbsp;&amp;&nbsp;c", ""},
        {Msg(813, "fid=\"v1\" chatMsgId=\"c3\" quoteData=\"" + WireQuote("he said 'hi' & left") + "\""), "",
         "he said 'hi' & left"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        Events events({MSG_VISITOR_SEND_MSG_TO_ME});
        Deliver(c.element);
        ASSERT_EQ(events.Count(MSG_VISITOR_SEND_MSG_TO_ME), 1u);
        EXPECT_EQ(dynamic_cast<CVisitorSendMsgToMe*>(events.got[0].get())->m_strText, c.body);
        ChatItem* item = Last(v->currentChat);
        EXPECT_EQ(item->payload->quoteData, c.quote);
    }
    // The chat keeps the picture, the model's sanitiser drops what could run.
    Deliver(Msg(813, "fid=\"v1\"", "<img src=\"http://p.example/b.png\" onerror=\"alert(1)\"/>"));
    EXPECT_EQ(TextOf(Last(v->currentChat)).find("onerror"), std::string::npos);
    EXPECT_TRUE(v->currentChat->visitorMessageFlag);

    // Unknown visitors change nothing; a known one without a chat only waits for a reply.
    Visitor* idle = AddVisitor("v2");
    Events none({MSG_VISITOR_SEND_MSG_TO_ME});
    Deliver({Msg(813, "fid=\"nobody\"", "x"), Msg(813, "fid=\"v2\"", "x")});
    EXPECT_EQ(none.got.size(), 0u);
    EXPECT_TRUE(idle->awaitingReply);
}

TEST_F(ChatMessages, TypingPreviewAndReadReceipts) {
    Visitor* current = Known("v1");
    Known("v2");
    agent->CurVisitor = current;
    Events events({MSG_ON_CUR_CHATER_INSTANT_MESSAGE, MSG_ON_READER_MSG});
    LogCapture log;
    Deliver(Msg(818, "vid=\"v1\""));
    EXPECT_EQ(log.Text().find("is not current visitor"), std::string::npos);
    Deliver(Msg(818, "vid=\"v2\""));
    EXPECT_NE(log.Text().find("visitor don't exist or is not current visitor"), std::string::npos);
    // Previews of unknown visitors are dropped; receipts are raised for any id, "mid" or not.
    Deliver({Msg(815, "vid=\"gone\"", "x"), Msg(8126, "vid=\"gone\" chatMsgId=\"c9\"")});
    EXPECT_EQ(events.Count(MSG_ON_CUR_CHATER_INSTANT_MESSAGE), 0u);
    ASSERT_EQ(events.Count(MSG_ON_READER_MSG), 1u);
    auto* read = dynamic_cast<CReadMsgNotify*>(events.got.back().get());
    EXPECT_EQ(read->m_strVisitorId, "gone");
    EXPECT_EQ(read->m_strMsgId, "");
    EXPECT_EQ(read->m_strChatMsgId, "c9");
}

TEST_F(ChatMessages, FilesByWordingSenderAndBlocks) {
    Visitor* v = Known("v1");
    v->ip = "10.0.0.9";
    Visitor* group = Known("g1", "wechat");
    group->roomId = "room";
    Visitor* wecom = Known("wc1", "wechat");
    wecom->imTypeFlag = "weCom";
    agent->LoginOperator->skillIds.insert("s1");
    struct Case {
        std::string attributes;
        VChatItems* chat;  // where the item goes; null: none
        int authorKind;
        std::string noticeTitle;  // "" no notice
        std::string noticeText;
    } cases[] = {
        {"ptp=\"2\" pid=\"v1\" fna=\"a.Png\" act=\"1\"", v->currentChat, 4, "访客 v1",
         "传送了一张图片:\"a.Png\"."},
        {"ptp=\"9\" pid=\"v1\" fna=\"notes\" act=\"0\"", v->currentChat, 4, "访客 v1",
         "传送了一个文件:\"notes\"."},
        {"ptp=\"2\" pid=\"v1\" fna=\"x.doc\" act=\"2\"", nullptr, 0, "访客 v1", "传送了一个文件:\"x.doc\"."},
        {"ptp=\"2\" pid=\"g1\" fna=\"x.doc\" isSelf=\"1\"", group->currentChat, 8, "", ""},
        {"ptp=\"2\" pid=\"g1\" fna=\"x.doc\" offlineMsg=\"1\" nickNameSuffix=\" Sue \"", group->currentChat,
         4, "", ""},
        {"ptp=\"2\" pid=\"wc1\" fna=\"x.doc\" nickName=\"\"", wecom->currentChat, 4, "访客 wc1",
         "传送了一个文件:\"x.doc\"."},
        {"ptp=\"3\" pid=\"v1\" fna=\"x.doc\"", nullptr, 0, "", ""},
        {"ptp=\"4\" pid=\"13\" fna=\"p.gif\" act=\"1\" totype=\"1\"", nullptr, 3, "客服 Bob",
         "客服 Bob 传送了一个图片"},
        {"ptp=\"5\" pid=\"13\" fna=\"x.doc\" totype=\"2\" skillid=\"s1\"", nullptr, 3, "客服 Bob",
         "客服 Bob 传送了一个文件"},
        {"ptp=\"5\" pid=\"13\" fna=\"x.doc\" totype=\"2\" skillid=\"s9\"", nullptr, 0, "", ""},
        {"ptp=\"5\" pid=\"13\" fna=\"x.doc\" totype=\"7\"", nullptr, 3, "客服 Bob",
         "客服 Bob 传送了一个文件"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        const size_t before = c.chat ? c.chat->items.size() : 0;
        const size_t noticesBefore = notices.size();
        Deliver(Msg(835, c.attributes + " furl=\"http://f.example/x\" width=\"2\" height=\"3\""));
        if (c.chat) {
            ASSERT_EQ(c.chat->items.size(), before + 1);
            EXPECT_EQ(Last(c.chat)->authorKind, c.authorKind);
        }
        ASSERT_EQ(notices.size(), noticesBefore + (c.noticeTitle.empty() ? 0 : 1));
        if (!c.noticeTitle.empty()) {
            EXPECT_EQ(notices.back().title, c.noticeTitle);
            EXPECT_EQ(notices.back().content, c.noticeText);
        }
    }
    EXPECT_EQ(Last(group->currentChat)->nickNameSuffix, "Sue");
    // Operator files land in the operator chats by their kind.
    EXPECT_EQ(agent->GetOpChatItems(OpChatID{1, "13"})->items.size(), 1u);
    EXPECT_EQ(agent->GetOpChatItems(OpChatID{2, "s1"})->items.size(), 1u);
    EXPECT_EQ(agent->GetOpChatItems(OpChatID{0, ""})->items.size(), 1u);
    EXPECT_EQ(notices.back().chat.kind, 0);

    // A blocked visitor is ignored and does not wait for a reply; the IP list counts as well.
    v->awaitingReply = false;
    IPPrevent::Instance().Add("10.0.0.9");
    const size_t items = v->currentChat->items.size();
    Deliver(Msg(835, "ptp=\"2\" pid=\"v1\" fna=\"x.doc\""));
    IPPrevent::Instance().Clear();
    EXPECT_EQ(v->currentChat->items.size(), items);
    EXPECT_FALSE(v->awaitingReply);

    // Addresses that are no web address are not offered for download.
    Deliver(Msg(835, "ptp=\"2\" pid=\"v1\" fna=\"x.doc\" furl=\"javascript:alert(1)\""));
    ASSERT_NE(Last<MsgFile>(v->currentChat), nullptr);
    EXPECT_EQ(Last<MsgFile>(v->currentChat)->url, "");
}

TEST_F(ChatMessages, SystemLinesOfTheConversation) {
    Visitor* v = Known("v1");
    v->contact.name = "Wu<b>";
    struct Case {
        std::string element;
        std::string line;  // "" for no line
    } cases[] = {
        {Msg(604, "vid=\"v1\" fna=\"x.doc\" act=\"0\""), "访客接收了文件:\"x.doc\"."},
        {Msg(604, "vid=\"v1\" fna=\"x.doc\""), "访客拒绝接收文件:\"x.doc\"."},
        {Msg(8010, "vid=\"v1\" step=\"12\" type=\"0\""), "访客Wu&lt;b&gt;拒绝了您的远程协助邀请."},
        {Msg(8010, "vid=\"v1\" step=\"13\""), ""},
        {Msg(8010, "vid=\"v1\" step=\"x\""), ""},
        {Msg(8015, "vid=\"v1\" type=\"1\""), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        const size_t before = v->currentChat->items.size();
        Deliver(c.element);
        if (c.line.empty()) {
            EXPECT_EQ(v->currentChat->items.size(), before);
            continue;
        }
        ASSERT_EQ(v->currentChat->items.size(), before + 1);
        EXPECT_EQ(Last(v->currentChat)->authorKind, 0);
        EXPECT_EQ(TextOf(Last(v->currentChat)), c.line);
    }
    // The invitation carries the client's own anchors: id the message time, target the step.
    const auto tms = Deliver({Msg(8010, "vid=\"v1\" step=\"11\""), Msg(8010, "vid=\"v1\" step=\"22\"")});
    const std::string invite = TextOf(v->currentChat->items[v->currentChat->items.size() - 2].get());
    EXPECT_NE(invite.find("name=\"@Pc@11Accept\""), std::string::npos) << invite;
    EXPECT_NE(invite.find("name=\"@Pc@11Refuse\""), std::string::npos) << invite;
    EXPECT_NE(invite.find("id=\"" + std::to_string(tms[0]) + "\""), std::string::npos) << invite;
    EXPECT_NE(invite.find("href=\"#11\""), std::string::npos) << invite;
    EXPECT_NE(invite.find(">接收</a>"), std::string::npos) << invite;
    const std::string accepted = TextOf(Last(v->currentChat));
    EXPECT_NE(accepted.find("name=\"@Pc@12|22Accept\""), std::string::npos) << accepted;
    EXPECT_NE(accepted.find("href=\"#22\""), std::string::npos) << accepted;
    EXPECT_EQ(accepted.find("<b>"), std::string::npos) << "the visitor's name stays text";

    // A visitor's own markup cannot fake those anchors.
    Deliver(Msg(813, "fid=\"v1\"", "<a name=\"@Pc@44Accept\" href=\"#44\">ok</a>"));
    EXPECT_EQ(TextOf(Last(v->currentChat)).find("@Pc@"), std::string::npos);

    // The video request goes to the agent, which keeps it on the visitor.
    Deliver(Msg(8016, "vid=\"v1\" type=\"1\" videourl=\"https://v.example/room\"", "join me"));
    EXPECT_EQ(v->videoChatState, 1);
    EXPECT_EQ(v->videoChatAddress, "https://v.example/room");
}

TEST_F(ChatMessages, NoticesOfTheServiceAroundTheChat) {
    Visitor* v = Known("v1");
    Visitor* other = Known("v2");
    agent->CurVisitor = v;
    Events events({MSG_ID_81, MSG_ON_NEED_ATTENTION_MSG, MSG_EVALUATE_INFO});
    // The service's own entries in the operator's name, by their kind.
    for (auto [welcome, kind] : std::vector<std::pair<std::string, int>>{{"1", 1}, {"2", 2}, {"", 3}}) {
        Deliver(
            Msg(8094, "vid=\"v1\" content=\"Hello\" isWelcome=\"" + welcome + "\" autoReplyType=\" w \""));
        EXPECT_EQ(Last(v->currentChat)->authorKind, kind) << welcome;
        EXPECT_EQ(Last(v->currentChat)->authorId, "12");
    }
    // The visitor goes offline and comes back: a state each time, one event each.
    Deliver(Msg(860, "vid=\"v1\" act=\"1\" colour=\"#f00\" position=\"center\"",
                "<a href=\"http://x.example\">left</a>"));
    EXPECT_EQ(v->state, VisitorState::Ended);
    auto* line = PayloadOf<MsgText>(Last(v->currentChat));
    ASSERT_NE(line, nullptr);
    EXPECT_NE(line->content.find("<a href=\"http://x.example\""), std::string::npos) << line->content;
    EXPECT_EQ(line->colour, "#f00");
    Deliver(Msg(860, "vid=\"v1\" act=\"0\"", "back"));
    EXPECT_EQ(v->state, VisitorState::Chatting);
    // Any other act changes no state and still tells the windows once.
    const size_t told = events.Count(MSG_ID_81);
    Deliver(Msg(860, "vid=\"v1\" act=\"7\"", "hm"));
    EXPECT_EQ(v->state, VisitorState::Chatting);
    EXPECT_EQ(events.Count(MSG_ID_81), told + 1);

    Deliver(Msg(8088, "vid=\"v1\""));
    EXPECT_TRUE(v->autoReplyStarted);

    // Attention: the assistant state says whether the chat is the one on screen.
    v->contact.name = "Wu";
    Deliver({Msg(8128, "vid=\"v1\" ty=\"1\"", "look"), Msg(8128, "vid=\"v2\"", "look")});
    EXPECT_EQ(v->iaState, 1);
    EXPECT_EQ(other->iaState, 2);
    EXPECT_EQ(TextOf(Last(v->currentChat)), "look");
    ASSERT_EQ(systemNotices.size(), 2u);
    EXPECT_EQ(systemNotices[0].content, "与访客Wu的对话需要我介入");
    EXPECT_EQ(systemNotices[0].type, 14);
    EXPECT_EQ(events.Count(MSG_ON_NEED_ATTENTION_MSG), 2u);

    // An evaluation notice needs no visitor; a deletion notice does nothing, even a broken one.
    Deliver({Msg(8089, "vid=\"gone\" msgId=\"chat-9\""), Msg(8003, "id=\"1\" ty=\"x\""),
             Msg(8003, "id=\"1\" ty=\"2\""), Msg(8025, "vid=\"v1\"", "<u showId=\"1\" content=\"c\"/>")});
    ASSERT_EQ(events.Count(MSG_EVALUATE_INFO), 1u);
    auto* evaluated = dynamic_cast<CEvaluateInfo*>(events.got.back().get());
    EXPECT_EQ(evaluated->m_strVisitorId, "gone");
    EXPECT_EQ(evaluated->m_strMsgId, "chat-9");

    // A mass message is shown at the time it was sent.
    Deliver(Msg(8111,
                "vid=\"v1\" massMsgOpId=\"13\" massMsgOpName=\"Bob\" chatMsgId=\"mm1\" sendTime=\"1234\"",
                "sale"));
    ChatItem* mass = Last(v->currentChat);
    EXPECT_TRUE(mass->massMessage);
    EXPECT_EQ(mass->time, 1234);
    EXPECT_EQ(mass->authorName, "Bob");
}

TEST_F(ChatMessages, CardsTheirAuthorsAndNotices) {
    Visitor* v = Known("v1");
    v->contact.name = "Wu";
    Visitor* wecom = Known("wc1", "wechat");
    wecom->imTypeFlag = "weCom";
    struct Case {
        std::string vid, attributes;
        int kind;
        std::string authorName, noticeTitle, noticeText, msgId;
    } cases[] = {
        {"v1", "role=\"visitor\" msgType=\"goods\"", 4, "Wu", "访客 Wu", "[商品信息]", "c1"},
        {"v1", "role=\"visitor\" receiverRole=\"robot\" msgType=\"goodsIntro\" urlId=\"u7\"", 7, "Wu", "", "",
         "u7"},
        {"v1", "role=\"visitor\" msgType=\"goodsIntro\" urlId=\"u8\"", 4, "Wu", "访客 Wu", "[商品信息]",
         "u8"},
        {"v1", "role=\"operator\" author=\"Bob\" msgType=\"goods\"", 3, "Bob", "客服 Bob", "[商品信息]",
         "c1"},
        {"v1", "role=\"robot\" msgType=\"coupon_ds\"", 5, "", "访客 Wu", "[卡片消息]", "c1"},
        {"v1", "role=\"robot\" opSendType=\"2\" msgType=\"cardMsg\"", 5, "抖音账号中回复", "抖音账号中回复",
         "[卡片]", "c1"},
        {"v1", "role=\"visitor\" opSendType=\"2\" msgType=\"cardMsg\"", 4, "Wu", "Wu", "[卡片]", "c1"},
        {"v1", "role=\"visitor\" isSelf=\"1\" msgType=\"miniProgram\"", 8, "Wu", "", "", "c1"},
        {"v1", "role=\"other\" msgType=\"order\"", 4, "Wu", "访客 Wu", "[订单信息]", "c1"},
        {"wc1", "role=\"visitor\" nickName=\" Kim \" msgType=\"Goods\"", 4, "Kim", "", "", "c1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        const size_t before = notices.size();
        Deliver(
            Msg(8083, "vid=\"" + c.vid + "\" chatMsgId=\"c1\" " + c.attributes, "{\n\t\"a\": \"x\ty\"\n}"));
        ChatItem* item = Last(agent->VisitorMap.Find(c.vid)->currentChat);
        EXPECT_EQ(item->authorKind, c.kind);
        EXPECT_EQ(item->authorName, c.authorName);
        EXPECT_EQ(item->chatMsgId, c.msgId);
        EXPECT_FALSE(item->ignoreWaitTime);
        auto* json = PayloadOf<MsgJson>(item);
        ASSERT_NE(json, nullptr);
        EXPECT_EQ(json->content, "{\"a\": \"xy\"}");
        ASSERT_EQ(notices.size(), before + (c.noticeTitle.empty() ? 0 : 1));
        if (!c.noticeTitle.empty()) {
            EXPECT_EQ(notices.back().title, c.noticeTitle);
            EXPECT_EQ(notices.back().content, c.noticeText);
            EXPECT_EQ(json->fallbackText, c.noticeText);
        }
    }
}

TEST_F(ChatMessages, CommonFileListIsSharedAndWrittenBackSafely) {
    Events events({MSG_ON_FUF_INFO_COMING, MSG_ID_94});
    Deliver(Msg(847, "",
                "<f fid=\"1\" fna=\"a%20b.txt\" fsz=\"3\" oid=\"12\" fileUrl=\"http://f/1\" fileType=\"abc\" "
                "height=\"2\" mediaTime=\"4\" thumbUrl=\"http%3A%2F%2Ft%2F1\"/>"
                "<f fid=\"2\" fna=\"x' fid='9\" fsz=\"1\" width=\"1\" height=\"1\" mediaTime=\"0\" "
                "fileType=\"2\"/>"));
    std::shared_ptr<FUF> first = agent->FufListMsg;
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->List().Count(), 2);
    const FUFItem* a = first->List().GetItem(0);
    EXPECT_EQ(a->fna, "a b.txt");
    EXPECT_EQ(a->fileType, 1);  // not a number
    EXPECT_EQ(a->width, 0);     // absent
    EXPECT_EQ(a->thumbUrl, "http://t/1");
    EXPECT_EQ(
        first->GetXml(),
        "<fuf fid='1' fna='a b.txt' fsz='3' oid='12' fileUrl='http://f/1' fileType='1' width='0' height='2' "
        "thumbUrl='http://t/1' mediaTime='4' ></fuf>"
        "<fuf fid='2' fna='x&#39; fid=&#39;9' fsz='1' oid='' fileUrl='' fileType='2' width='1' height='1' "
        "thumbUrl='' mediaTime='0' ></fuf>");
    EXPECT_EQ(events.Count(MSG_ON_FUF_INFO_COMING), 1u);
    EXPECT_EQ(events.Count(MSG_ID_94), 1u);
    // The payload shares the list: a pane holding it keeps the old list after the next one came.
    auto* shared = dynamic_cast<CSharedPtrData*>(events.got[0].get());
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->m_pData, first.get());
    std::weak_ptr<FUF> watch = first;
    first.reset();
    Deliver(Msg(847, ""));
    EXPECT_EQ(agent->FufListMsg->List().Count(), 0);
    EXPECT_FALSE(watch.expired());
    events.got.clear();
    EXPECT_TRUE(watch.expired());

    // The list operations the panes call.
    FUF copy;
    copy.CopyFrom(nullptr);
    FUF source;
    for (const char* fid : {"a", "b", "a"}) {
        auto item = std::make_unique<FUFItem>();
        item->fid = fid;
        source.List().AddItem(std::move(item));
    }
    copy.CopyFrom(&source);
    copy.List().RemoveByFid("a");
    copy.List().RemoveByFid("zz");
    copy.List().DeleteAt(-1);
    copy.List().DeleteAt(copy.List().Count());
    ASSERT_EQ(copy.List().Count(), 2);
    EXPECT_EQ(copy.List().GetItem(0)->fid, "b");
    EXPECT_EQ(copy.List().GetItem(1)->fid, "a");
    EXPECT_THROW(copy.List().GetItem(2), std::out_of_range);
    copy.CopyFrom(nullptr);
    EXPECT_EQ(copy.List().Count(), 2);

    // A file leaves the service's list by its id, encoded so that it adds no form field.
    int outcome = -1;
    EventSubscription listenDelFreUFileDone =
        agent->OnDelFreUFileDone.Subscribe([&outcome](int result, const std::string&) { outcome = result; });
    const size_t from = service.RecordedRequests().size();
    agent->ActionDelFreUFile("f 1&fid=2");
    const auto sent = AwaitCommand(346, from);
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->Form("msgContent"), "f+1%26fid%3D2");
    EXPECT_TRUE(Until([&] { return outcome != -1; }));
    EXPECT_EQ(outcome, 1);
}

TEST_F(ChatMessages, ReceiptsWithdrawalsAndHints) {
    Visitor* v = Known("v1");
    v->contact.name = "Wu";
    Events events({MSG_SEND_MEDIA_RECEIPT_RST, MSG_WITHDRAW_MSG_SUCCESS, MSG_ON_VISITOR_PROPERTY_CHANGED});
    Deliver(Msg(8041,
                "vid=\"v1\" targetId=\"m1\" mediaUrl=\"http://m.example/a?x=1&amp;amp;amp;y=2\" width=\"x\" "
                "height=\"7\" imageId=\"i1\" totype=\"3\" mid=\"chat-1\" thumbImageUrl=\"http://t/1\" "
                "success=\"1\" tip=\"t\""));
    ASSERT_EQ(events.Count(MSG_SEND_MEDIA_RECEIPT_RST), 1u);
    const auto& receipt = dynamic_cast<CSendMdiaReceipt*>(events.got[0].get())->m_stParam;
    EXPECT_EQ(receipt.mediaUrl, "http://m.example/a?x=1&amp;y=2");
    EXPECT_EQ(receipt.width, 0);
    EXPECT_EQ(receipt.height, 7);
    EXPECT_EQ(receipt.totype, 3);
    EXPECT_EQ(receipt.thumbImageUrl, "http://t/1");

    struct Case {
        std::string attributes, name;
    } cases[] = {
        {"vid=\"v1\" chatMsgId=\"a\"", "Wu"},
        {"vid=\"gone\" chatMsgId=\"a\"", "访客"},
        {"vid=\"v1\" chatMsgId=\"a\" revokeOpId=\"13\"", ""},
        {"vid=\"v1\" chatMsgId=\"a\" revokeOpId=\"13\" revokeOpName=\"Bob\" revokeTime=\"99\"", "Bob"},
    };
    for (const Case& c : cases) {
        events.got.clear();
        Deliver(Msg(8069, c.attributes));
        ASSERT_EQ(events.got.size(), 1u) << c.attributes;
        EXPECT_EQ(dynamic_cast<CWithdrawMessageSuccess*>(events.got[0].get())->m_strWithdrawer, c.name)
            << c.attributes;
    }

    events.got.clear();
    Deliver({Msg(8019, "vid=\"v1\" enable=\"2\""), Msg(8019, "vid=\"gone\" enable=\"1\"")});
    EXPECT_EQ(v->monitorHint, 2);
    EXPECT_EQ(events.Count(MSG_ON_VISITOR_PROPERTY_CHANGED), 1u);
}

// Attributes of server messages that the records carry as ids, kinds and styles, from a hostile
// server: the records keep none of it, and the rest of each record is escaped.
TEST_F(ChatMessages, HostileAttributesReachNoRecordMemberUnchecked) {
    Visitor* v = Known("v1");
    agent->CurVisitor = v;
    const std::string h =
        "x&quot; onfocus=&quot;top.pwned++&quot; autofocus &gt;&lt;img src=x onerror=top.pwned++&gt;";
    const size_t before = v->currentChat->items.size();
    Deliver(
        {Msg(860, "vid=\"v1\" act=\"7\" colour=\"" + h + "\" position=\"" + h + "\"", "line"),
         Msg(853, "vid=\"v1\" oid=\"12\" chatMsgId=\"" + h + "\" autoReplyType=\"" + h + "\"", "hi"),
         Msg(8094, "vid=\"v1\" content=\"" + h + "\" chatMsgId=\"" + h + "\" autoReplyType=\"" + h + "\"")});
    ASSERT_EQ(v->currentChat->items.size(), before + 3);
    for (size_t i = before; i < v->currentChat->items.size(); ++i) {
        const std::string record = v->currentChat->items[i]->ToJson(false);
        Json::Value r;
        ASSERT_TRUE(::PageJson::Parse(record, &r)) << record;
        EXPECT_EQ(pagesafety::FirstUnsafeRecord(r), "") << record;
        for (const char* member : {"colour", "position", "autoReplyType"})
            EXPECT_EQ(r[member].asString(), "") << record;
        if (i > before) {
            EXPECT_EQ(r["id"].asString(), "") << record;  // the line of 860 gets an id of its own
        }
    }
}

}  // namespace
}  // namespace agenttest
