// Chats shared between operators, through the polling client and a colleague (Bob) acting at the
// stand-in: transfers offered, accepted and refused (also late), the transferred history,
// invitations answered without a nested loop, the messages of joined chats and the monitoring
// copies of a watched colleague's chats.

#include "ChatWorld.h"
#include "Common/EncodingUtil.h"
#include "LogCapture.h"
#include "MsgElement.h"
#include "model/MsgFile.h"
#include "model/MsgText.h"
#include "model/MsgTextImage.h"
#include "model/MsgVoice.h"

namespace agenttest {
namespace {

using testservice::FaultKind;
using testservice::FaultRule;

class ChatExchanges : public ChatWorld {
protected:
    // A visitor of the stand-in chatting with Bob; the client sees another operator's chat.
    Visitor* BobsVisitor(const std::string& vid) {
        testservice::VisitorProfile profile;
        profile.id = vid;
        // The checks here are EXPECT and not ASSERT, because ASSERT returns without a value and
        // cannot be used in a function that returns a pointer.
        EXPECT_TRUE(service.Visitors().Arrive(profile));
        EXPECT_TRUE(service.Visitors().StartChat(vid, "13", ""));
        // Lets the client fetch what the arrival and the chat start queued; before that the
        // visitor is not in its map.
        Deliver(std::vector<std::string>{});
        Visitor* v = agent->VisitorMap.Find(vid);
        EXPECT_TRUE(v && v->currentChat) << vid;
        return v;
    }
    static std::string TextOf(ChatItem* item) {
        auto* text = PayloadOf<MsgText>(item);
        // An item of another kind gives a readable marker instead of a null dereference, so a
        // failed comparison shows what went wrong.
        return text ? text->content : std::string("<no text item>");
    }
    size_t Count(int cmd) { return Requests(cmd).size(); }

    // The question the windows were asked, answered by the test.
    struct Question {
        std::string text;
        // Kept so that the test can answer at any later point, also after further messages have
        // been handled.
        std::function<void(bool)> answer;
    };
    std::vector<Question> questions;
    void AskHere() {
        // The handler only stores the question and returns at once, unlike a modal box that would
        // wait for the user. It has to be installed before the invitation arrives.
        agent->AskQuestion = [this](const std::string& text, const std::string&,
                                    std::function<void(bool)> answer) {
            questions.push_back({text, std::move(answer)});
        };
    }
};

TEST_F(ChatExchanges, TransferToAColleagueRefusedThenAccepted) {
    Events events({MSG_ON_MY_TRANSFER_REFUSED});
    Visitor* v = ChattingVisitor("t1");
    ASSERT_TRUE(service.Visitors().Say("t1", "hello"));
    Deliver(std::vector<std::string>{});
    // The reason holds a line break and something that looks like a tag, to follow both through
    // the request and into Bob's message.
    agent->ActionTransferChat("t1", "13", "please\r\ntake <it>");
    // The state changes at once, before the service has answered the request.
    EXPECT_EQ(v->state, VisitorState::TransferPending);
    auto transfer = AwaitCommand(311);
    ASSERT_TRUE(transfer);
    EXPECT_EQ(transfer->Param("operatorID"), "13");
    // A transfer names either a person or a skill; with a colleague as the target no skill may be
    // sent along.
    EXPECT_FALSE(transfer->HasParam("skillId"));
    const auto offered = BobsMessages();
    ASSERT_TRUE(AnyHolds(offered, "tp=\"823\"")) << "Bob is offered the chat";
    // The brackets are escaped twice in the raw message: once as text of the reason and once more
    // for the XML around it.
    EXPECT_TRUE(AnyHolds(offered, "take &amp;lt;it&amp;gt;"));

    // Bob refuses: the chat goes on with Alice.
    EXPECT_EQ(AsBob(312, "&visitorID=t1&accept=0&view=0", {{"msgContent", "busy"}}), "1");
    Deliver(std::vector<std::string>{});
    EXPECT_EQ(v->state, VisitorState::Chatting);
    ASSERT_EQ(events.Count(MSG_ON_MY_TRANSFER_REFUSED), 1u);
    // The event carries the visitor as its data pointer and the refusal's reason as its string
    // value.
    auto* refused = dynamic_cast<CNormalData*>(events.got.back().get());
    EXPECT_EQ(refused->m_pData, v);
    EXPECT_EQ(refused->m_strValue, "busy");

    // Offered again and accepted: the chat is Bob's; a refusal that comes late changes nothing.
    agent->ActionTransferChat("t1", "13", "again");
    // The new request may already be the last one recorded, so the search starts one entry before
    // the end. The 311 of the first offer lies further back and cannot satisfy the wait.
    ASSERT_TRUE(AwaitCommand(311, service.RecordedRequests().size() - 1));
    EXPECT_EQ(AsBob(312, "&visitorID=t1&accept=1&view=1"), "1");
    Deliver(std::vector<std::string>{});
    // Which state follows is left open here; what matters is that the transfer is no longer
    // pending, since only then can the late refusal below be ignored.
    EXPECT_NE(v->state, VisitorState::TransferPending);
    EXPECT_TRUE(AnyHolds(BobsMessages(), "tp=\"828\"")) << "Bob gets the chat so far";
    const int after = v->state;
    // The refusal finds no pending transfer, so the state stays. The event is still raised, which
    // makes two in all.
    Deliver(Msg(805, "vid=\"t1\"", "late"));
    EXPECT_EQ(v->state, after);
    EXPECT_EQ(events.Count(MSG_ON_MY_TRANSFER_REFUSED), 2u);
}

TEST_F(ChatExchanges, TransferFromAColleagueAcceptedWithItsHistory) {
    Events events({MSG_ON_OPER_TRANS_CHAT_TO_ME, MSG_UPDATE_CUR_VISITOR_CHAT_DISPLAY});
    Visitor* v = BobsVisitor("t2");
    ASSERT_TRUE(service.Visitors().Say("t2", "first"));
    ASSERT_TRUE(service.Visitors().OperatorSay("t2", "13", "second"));
    ASSERT_TRUE(service.Visitors().Say("t2", "third"));
    // The state before the offer has to be remembered in prevState, so that the chat can return to
    // it.
    const int before = v->state;

    // Bob offers the chat to Alice.
    EXPECT_EQ(AsBob(311, "&visitorID=t2&imType=web&operatorID=12", {{"msgContent", "my shift ends <b>"}}),
              "1");
    Deliver(std::vector<std::string>{});
    EXPECT_EQ(v->state, VisitorState::TransferOffered);
    EXPECT_EQ(v->prevState, before);
    // The reason as written in the message, its escaped tag still escaped.
    EXPECT_EQ(v->currentChat->transferNote, "my shift ends &lt;b&gt;");
    ASSERT_EQ(events.Count(MSG_ON_OPER_TRANS_CHAT_TO_ME), 1u);
    auto* offer = dynamic_cast<COperatorTransferChatToMeData*>(events.got.back().get());
    EXPECT_EQ(offer->m_pOperator, colleague);
    EXPECT_EQ(offer->m_pVisitor, v);

    // Alice accepts and asks for the chat so far: the three records follow the current items.
    const size_t items = v->currentChat->items.size();
    // The second argument asks for the chat so far and becomes view=1 in the request; the state is
    // AcceptPending until the service has handed the chat over.
    agent->ActionAcceptTransfer("t2", true);
    EXPECT_EQ(v->state, VisitorState::AcceptPending);
    auto accept = AwaitCommand(312);
    ASSERT_TRUE(accept);
    EXPECT_EQ(accept->Param("accept"), "1");
    EXPECT_EQ(accept->Param("view"), "1");
    Deliver(std::vector<std::string>{});
    EXPECT_EQ(v->state, VisitorState::Chatting) << "the chat is Alice's now";
    ASSERT_NE(v->currentChat, nullptr);
    ASSERT_EQ(v->currentChat->items.size(), items + 3);
    std::vector<std::string> texts;
    // Reads just the three appended records, in order, so that a history in the wrong sequence
    // fails as well.
    for (size_t i = items; i < items + 3; ++i) texts.push_back(TextOf(v->currentChat->items[i].get()));
    EXPECT_EQ(texts, (std::vector<std::string>{"first", "second", "third"}));
    // The middle record is Bob's line and must keep him as its author, although the chat now
    // belongs to Alice.
    EXPECT_EQ(v->currentChat->items[items + 1]->authorId, "13");
    EXPECT_GE(events.Count(MSG_UPDATE_CUR_VISITOR_CHAT_DISPLAY), 1u);
}

TEST_F(ChatExchanges, FailedAnswersRevertOnlyWhatIsStillPending) {
    Visitor* v = BobsVisitor("t3");
    EXPECT_EQ(AsBob(311, "&visitorID=t3&imType=web&operatorID=12", {{"msgContent", "x"}}), "1");
    Deliver(std::vector<std::string>{});
    ASSERT_EQ(v->state, VisitorState::TransferOffered);

    // The acceptance fails: back to the offer, so that it can be answered again.
    service.AddFault(FaultRule::Command(312, FaultKind::HttpStatus, 1));
    agent->ActionAcceptTransfer("t3", false);
    ASSERT_TRUE(AwaitCommand(312));
    // The condition is never true, so this simply runs the loop for 100 ms and gives the failure
    // handler time to act.
    loop.RunUntil([] { return false; }, 100ms);
    EXPECT_EQ(v->state, VisitorState::TransferOffered);

    // It fails again, but the visitor went offline meanwhile: the failure changes nothing.
    service.AddFault(FaultRule::Command(312, FaultKind::HttpStatus, 1).WithDelay(800));
    const size_t from = service.RecordedRequests().size();
    agent->ActionAcceptTransfer("t3", false);
    Deliver(Msg(860, "vid=\"t3\" act=\"1\"", "gone"));
    EXPECT_EQ(v->state, VisitorState::Ended);
    // The start index is needed because the first, failed 312 is already among the recorded
    // requests.
    ASSERT_TRUE(AwaitCommand(312, from));
    loop.RunUntil([] { return false; }, 200ms);
    // Undoing the acceptance blindly would bring an ended chat back as an offer. The failure may
    // revert the state only while it is still AcceptPending.
    EXPECT_EQ(v->state, VisitorState::Ended);

    // A pick that fails after the chat started keeps the started chat.
    testservice::VisitorProfile profile;
    profile.id = "t4";
    ASSERT_TRUE(service.Visitors().Arrive(profile));
    ASSERT_TRUE(service.Visitors().Wait("t4"));
    Deliver(std::vector<std::string>{});
    Visitor* waiting = agent->VisitorMap.Find("t4");
    ASSERT_NE(waiting, nullptr);
    // Added before the pick, so that the chat start arrives first and the failure of the pick
    // comes second.
    service.AddFault(FaultRule::Command(308, FaultKind::HttpStatus, 1).WithDelay(800));
    agent->ActionPickVisitor(waiting);
    ASSERT_TRUE(service.Visitors().StartChat("t4", "12", ""));
    Deliver(std::vector<std::string>{});
    EXPECT_EQ(waiting->state, VisitorState::Chatting);
    ASSERT_TRUE(AwaitCommand(308));
    loop.RunUntil([] { return false; }, 200ms);
    EXPECT_EQ(waiting->state, VisitorState::Chatting);
}

TEST_F(ChatExchanges, TransferredHistoryRecordsAndWithdrawals) {
    Events events({MSG_UPDATE_CUR_VISITOR_CHAT_DISPLAY});
    Visitor* v = AddVisitor("h1");
    OpenChat(v, agent->LoginOperator.get(), "mid-h1");
    // Eight entries give four items. The msg entry is skipped, and the two revoke entries add
    // nothing themselves. The withdrawal of b follows its message and marks it, while that of d
    // comes first and finds nothing. The last entry has an oid of its own, 15, which takes
    // precedence over the 14 of the group around it.
    const std::string chats =
        "<c oid=\"13\" ona=\"Bob\"><he tm=\"1\" chatMsgId=\"a\">one</he><I tm=\"2\" chatMsgId=\"b\">two</I>"
        "<revoke chatMsgId=\"b\" revokeOpName=\"Bob\" revokeTime=\"9\"/></c>"
        "<c oid=\"14\" ona=\"Cy\"><revoke chatMsgId=\"d\" revokeOpName=\"Cy\"/><he tm=\"3\" chatMsgId=\"d\">"
        "<![CDATA[<b>four</b>]]></he><msg tm=\"4\">skipped</msg><j oid=\"15\" na=\"Di\" "
        "tm=\"5\">five</j></c>";
    Deliver(Msg(828, "vid=\"h1\" oid=\"13\"", chats));
    // A reference into the current chat; it sees the result of the second delivery too, as no new
    // chat starts in between.
    auto& items = v->currentChat->items;
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0]->chatMsgId, "a");
    // The name comes from the group around the message, since the message itself names no author.
    EXPECT_EQ(items[1]->authorName, "Bob");
    EXPECT_TRUE(items[1]->recalled) << "a withdrawal after its message marks it";
    EXPECT_EQ(items[1]->recallName, "Bob");
    EXPECT_EQ(items[1]->recallTime, "9");
    EXPECT_EQ(items[1]->VChannelType, "web");
    EXPECT_FALSE(items[2]->recalled) << "one before its message changes nothing";
    EXPECT_NE(TextOf(items[2].get()).find("four"), std::string::npos);
    EXPECT_EQ(items[3]->authorId, "15");
    EXPECT_EQ(events.Count(MSG_UPDATE_CUR_VISITOR_CHAT_DISPLAY), 1u);

    // Without the operator it names, the history is not applied.
    LogCapture log;
    // The same records with an operator the client does not know: the item count stays at 4 and
    // the log says why.
    Deliver(Msg(828, "vid=\"h1\" oid=\"99\"", chats));
    EXPECT_EQ(items.size(), 4u);
    EXPECT_NE(log.Text().find("99,the oid can not find!"), std::string::npos);
}

TEST_F(ChatExchanges, InvitationIsAskedWithoutANestedLoopAndAnsweredLater) {
    Events events({MSG_ON_CUR_CHATER_INSTANT_MESSAGE});
    AskHere();
    Visitor* v = BobsVisitor("i1");
    Visitor* other = ChattingVisitor("i2");
    // Another visitor is in front, so that the switch to i1 after the answer can be seen, and so
    // that the typing message concerns the current visitor.
    agent->SetCurVisitor(other);

    // Bob invites Alice; the question waits while the messages behind the invitation run.
    EXPECT_EQ(AsBob(349, "&visitorID=i1&operatorID=12&operatorID=14&imType=web&Reson=help",
                    {{"msgContent", "help"}}),
              "1");
    // Queued behind the invitation. Its event can be counted only if the handler of the invitation
    // returned without waiting for the answer.
    service.QueueMessage(sessionId, Msg(815, "vid=\"i2\"", "typing behind it"));
    Deliver(std::vector<std::string>{});
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].text, "是否接受Bob的邀请,加入协同对话?");
    EXPECT_EQ(events.Count(MSG_ON_CUR_CHATER_INSTANT_MESSAGE), 1u);
    // Nothing is sent to the service until the question is answered.
    EXPECT_EQ(Count(352), 0u);

    // Yes: the answer goes out, the chat becomes the current one and Alice takes part.
    questions[0].answer(true);
    auto yes = AwaitCommand(352);
    ASSERT_TRUE(yes);
    EXPECT_EQ(yes->Param("accept"), "1");
    // The answer names the operator who invited, so the service can tell which invitation it
    // belongs to.
    EXPECT_EQ(yes->Param("fromOperatorID"), "13");
    EXPECT_EQ(agent->GetCurVisitor(), v);
    EXPECT_TRUE(v->joinedBySynergy);

    // No: the refusal goes out and the current visitor stays.
    agent->SetCurVisitor(other);
    // This invitation is delivered directly, without a request by Bob; the question follows all
    // the same.
    Deliver(Msg(855, "vid=\"i1\" oid=\"13\""));
    ASSERT_EQ(questions.size(), 2u);
    // The first answer already left a 352 request, so the wait has to start behind it.
    const size_t from = service.RecordedRequests().size();
    questions[1].answer(false);
    auto no = AwaitCommand(352, from);
    ASSERT_TRUE(no);
    EXPECT_EQ(no->Param("accept"), "0");
    EXPECT_EQ(agent->GetCurVisitor(), other);

    // The visitor left before the answer: a notice, and no answer.
    std::vector<std::string> boxes;
    agent->ShowMessageBox = [&](const std::string& text, const std::string&, int) {
        boxes.push_back(text);
        return 1;
    };
    // No visitor "ghost" exists, yet the question is asked. The visitor is needed only when the
    // answer is given, and must be looked up then.
    Deliver(Msg(855, "vid=\"ghost\" oid=\"13\""));
    const size_t answers = Count(352);
    questions[2].answer(true);
    // Gives a wrongly sent answer 200 ms to show up before the count is compared.
    loop.RunUntil([] { return false; }, 200ms);
    EXPECT_EQ(Count(352), answers);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("ghost"), std::string::npos) << boxes[0];

    // An unknown colleague's invitation asks nothing; leaving a joined chat clears both flags.
    Deliver(Msg(855, "vid=\"i2\" oid=\"99\""));
    EXPECT_EQ(questions.size(), 3u);
    // Both ways of having joined are set by hand, since leaving must clear the two together.
    other->joinedBySynergy = other->joinedByInsert = true;
    agent->ActionExitParticipate("i2", 1);
    ASSERT_TRUE(AwaitCommand(353));
    EXPECT_FALSE(other->joinedBySynergy);
    EXPECT_FALSE(other->joinedByInsert);
}

TEST_F(ChatExchanges, MessagesOfJoinedChats) {
    Events events({MSG_VISITOR_SEND_MSG_TO_ME});
    Visitor* v = BobsVisitor("j1");
    v->contact.name = "Jo";
    // Reset, so that the value seen after the message was set by that message.
    v->awaitingReply = false;

    // The visitor's text: pictures shown 160 pixels wide; the notice and the event keep the text.
    const std::string said =
        "look <img alt=\"x\" src=\"http://p.example/a.png\" data-x=\"1\"> and <img "
        "src=\"http://p.example/b.png\">";
    // Escaped, so that the image tags arrive as text of the message and not as child elements of
    // the XML.
    Deliver(Msg(854, "vid=\"j1\"", testservice::MsgElement::EscapeText(said)));
    EXPECT_TRUE(v->awaitingReply);
    // The image tag in the item is rebuilt: the address stays, a width is added and the unknown
    // attribute is dropped. The event below still carries the text exactly as the visitor sent it.
    const std::string shown = TextOf(Last(v->currentChat));
    EXPECT_NE(shown.find("src=\"http://p.example/a.png\""), std::string::npos) << shown;
    EXPECT_NE(shown.find("width=\"160\""), std::string::npos) << shown;
    EXPECT_EQ(shown.find("data-x"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("onload"), std::string::npos) << "the page's sanitiser keeps no handler";
    ASSERT_EQ(events.Count(MSG_VISITOR_SEND_MSG_TO_ME), 1u);
    EXPECT_EQ(dynamic_cast<CVisitorSendMsgToMe*>(events.got[0].get())->m_strText, said);
    EXPECT_EQ(notices.back().title, "访客 Jo");

    // Bob's text, its markup as written (the XML reader hands line breaks over as line feeds,
    // which stay); without the operator nothing is added.
    v->awaitingReply = false;
    Deliver(Msg(853, "vid=\"j1\" oid=\"13\" chatMsgId=\"b1\" autoReplyType=\"kw\"", "a<b>1</b>&#10;c"));
    EXPECT_EQ(Last(v->currentChat)->authorId, "13");
    EXPECT_EQ(Last(v->currentChat)->chatMsgId, "b1");
    EXPECT_EQ(TextOf(Last(v->currentChat)), "a<b>1</b>\nc");
    EXPECT_EQ(notices.back().title, "客服 Bob");
    // An operator's line in a joined chat sets the flag too, not only one by the visitor.
    EXPECT_TRUE(v->awaitingReply);
    const size_t items = v->currentChat->items.size();
    v->awaitingReply = false;
    // Operator 99 is unknown, so neither an item is added nor the flag set.
    Deliver(Msg(853, "vid=\"j1\" oid=\"99\"", "x"));
    EXPECT_EQ(v->currentChat->items.size(), items);
    EXPECT_FALSE(v->awaitingReply);

    // A file from Bob, "img" or not, is a file item; its width bad, the height is not read.
    Deliver(Msg(8080,
                "vid=\"j1\" senderId=\"13\" type=\"img\" mediaUrl=\"http%3A%2F%2Ff.example%2Fa.zip\" "
                "fileName=\"a%20b.zip\" width=\"w\" height=\"5\" fsz=\"12\" chatMsgId=\"f9\""));
    auto* file = Last<MsgFile>(v->currentChat);
    ASSERT_NE(file, nullptr);
    // Address and file name arrive percent-encoded and are stored decoded.
    EXPECT_EQ(file->url, "http://f.example/a.zip");
    EXPECT_EQ(file->fileName, "a b.zip");
    EXPECT_EQ(file->width, 0);
    EXPECT_EQ(file->height, 0);
    EXPECT_EQ(file->fileSize, 12);
}

TEST_F(ChatExchanges, MessagesOfJoinedChannelChats) {
    Visitor* v = BobsVisitor("c1");
    // The visitor arrived as a web visitor; channel and account are set by hand, so that the first
    // row can address it by account instead of by id.
    v->channelType = "qq";
    v->SetImAccount("qq", "qq-acc");
    // Operator 99 is unknown. Such a message is kept only if opSendType or autoReplyType says
    // where it came from, and that label becomes the author's name. The last row has neither and
    // is dropped. In the first row the notice replaces the emoji by a placeholder.
    struct Case {
        std::string attributes, content;
        std::string title;  // "" for no notice
        std::string noticeText;
        std::string authorName;
    } cases[] = {
        {"vid=\"qq-acc\" oid=\"13\" type=\"0\"", "say &quot;hi&quot; [&quot;face&quot;,&quot;K1&quot;] 😀",
         "客服 Bob", "say \"hi\" [对方向您发送了一个自定义IM表情] [表情]", ""},
        {"vid=\"c1\" oid=\"99\" opSendType=\"1\" type=\"1\" mediaUrl=\"http://m.example/p.png\"", "",
         "小红书账号中回复", "客服发送图片给您", "小红书账号中回复"},
        {"vid=\"c1\" oid=\"13\" type=\"2\" mediaUrl=\"http://m.example/v.mp3\" mediaTime=\"7\" "
         "recognition=\"hey\"",
         "", "客服 Bob", "客服发送语音给您", ""},
        {"vid=\"c1\" oid=\"99\" autoReplyType=\"wecomWelcome\" type=\"5\" mediaUrl=\" http://m.example/f \" "
         "fsz=\"x\" fileName=\"f.txt\"",
         "", "", "", "企微加好友欢迎语"},
        {"vid=\"c1\" oid=\"13\" type=\"4\"",
         "<Articles><a title=\"T1\" imageUrl=\"http://i/1\" clickUrl=\"http://k/1\"/>"
         "<a title=\"T2\" clickUrl=\"javascript:alert(1)\"/></Articles>",
         "客服 Bob", "客服发送图文给您", ""},
        {"vid=\"c1\" oid=\"99\" type=\"1\"", "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        const size_t items = v->currentChat->items.size();
        const size_t before = notices.size();
        Deliver(Msg(8043, c.attributes, c.content));
        // An empty title stands for no notice at all; the automatic welcome adds its item
        // silently.
        ASSERT_EQ(notices.size(), before + (c.title.empty() ? 0 : 1));
        if (!c.title.empty()) {
            EXPECT_EQ(notices.back().scene, 4);
            EXPECT_EQ(notices.back().title, c.title);
            EXPECT_EQ(notices.back().content, c.noticeText);
        }
        // Recognises the last row by its exact attribute text. The other rows with oid 99 have an
        // attribute between oid and type and do not match, so changing the order of attributes in
        // the table would change this result.
        const bool added = c.attributes.find("oid=\"99\" type=\"1\"") == std::string::npos;
        ASSERT_EQ(v->currentChat->items.size(), items + (added ? 1 : 0));
        if (added) {
            EXPECT_EQ(Last(v->currentChat)->authorName, c.authorName);
        }
    }
    auto& all = v->currentChat->items;
    // Five rows added an item each, so counting from the end gives text 5, picture 4, voice 3,
    // file 2 and news 1.
    EXPECT_NE(TextOf(all[all.size() - 5].get()).find("😀"), std::string::npos) << "the item keeps the emoji";
    auto* voice = PayloadOf<MsgVoice>(all[all.size() - 3].get());
    ASSERT_NE(voice, nullptr);
    EXPECT_EQ(voice->duration, 7);
    auto* file = PayloadOf<MsgFile>(all[all.size() - 2].get());
    ASSERT_NE(file, nullptr);
    // The address was sent with a space on either side, which is trimmed. The file size that is no
    // number does not keep the item from being added.
    EXPECT_EQ(file->url, "http://m.example/f");
    auto* news = PayloadOf<MsgTextImage>(all.back().get());
    ASSERT_NE(news, nullptr);
    ASSERT_EQ(news->items.size(), 2u);
    EXPECT_EQ(news->items[0].link, "http://k/1");
    // The article stays in the list with its title; only its link is replaced.
    EXPECT_EQ(news->items[1].link, STR_IMAGE_ATTRIBUTE::kNoLink) << "no script address becomes a link";
}

TEST_F(ChatExchanges, MonitoringCopiesTakeOnlyWebAddresses) {
    Visitor* v = BobsVisitor("m1");
    colleague->auxFlag = true;  // watched and already marked
    // The visitor can be on either side of a copy: the first two name m1 as the sender with ftp 2,
    // the third as the receiver with ttp 2. The fourth runs between two operators and belongs to
    // no visitor's chat, so four messages give three items.
    Deliver({Msg(814, "fid=\"m1\" ftp=\"2\" tid=\"13\" ttp=\"4\" type=\"0\"", "hi <b>there</b>"),
             Msg(814,
                 "fid=\"m1\" ftp=\"2\" tid=\"13\" ttp=\"4\" act=\"0\" type=\"\" sender=\"he\" fileName=\"x\" "
                 "fsz=\"3\" furl=\"file:///etc/passwd\""),
             Msg(814, "fid=\"13\" ftp=\"4\" tid=\"m1\" ttp=\"2\" type=\"4\"",
                 "<articles><a title=\"T\" clickUrl=\"javascript:x()\"/></articles>"),
             Msg(814, "fid=\"13\" ftp=\"3\" tid=\"12\" ttp=\"4\" type=\"0\"", "between operators")});
    auto& items = v->currentChat->items;
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(TextOf(items[0].get()), "hi <b>there</b>");
    auto* file = PayloadOf<MsgFile>(items[1].get());
    ASSERT_NE(file, nullptr);
    // The file item is still added, so the copy remains visible, but the local address must not
    // become its url.
    EXPECT_EQ(file->url.find("file:"), std::string::npos) << file->url;
    auto* news = PayloadOf<MsgTextImage>(items[2].get());
    ASSERT_NE(news, nullptr);
    EXPECT_EQ(news->items[0].link.find("javascript:x"), std::string::npos);
}

}  // namespace
}  // namespace agenttest
