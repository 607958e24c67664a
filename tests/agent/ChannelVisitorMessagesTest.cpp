// Visitors of the instant-messaging channels through the polling client: waiting, the chat start
// and its group members, texts and media, the operator's answer and its delivery result, the end
// of the chat and its evaluation; hostile markup through the transcript path.

#include "Common/HtmlSanitizer.h"
#include "Common/StringUtil.h"
#include "Common/config/AppConfig.h"
#include "LogCapture.h"
#include "VisitorPollWorld.h"
#include "XvDownMessage/Chat/VideoChatPageCall.h"
#include "XvDownMessage/Visitor/ImChatToOperatorMsg.h"
#include "XvDownMessage/Visitor/VisitorMsgUtil.h"
#include "XvDownMessage/Visitor/WeChatFileMessage.h"
#include "model/ChatItem.h"
#include "model/MsgFile.h"
#include "model/WaitForEvalue.h"

namespace agenttest {
namespace {

// Attributes and content go in exactly as given, so a caller that needs a quote or an angle
// bracket as text must escape it first. Empty content yields a self-closed element:
// ChannelMsg(872, "vid=\"e2\"") has just the tp and vid attributes and no body.
std::string ChannelMsg(int tp, const std::string& attributes, const std::string& content = "") {
    return "<msg tp=\"" + std::to_string(tp) + "\" " + attributes +
           (content.empty() ? "/>" : ">" + content + "</msg>");
}

// The fixture collects the agent's chat notices in a vector, so a test can count them and read
// them back in order. It also puts back the evaluation settings that the tests change.
class ChannelVisitorMessages : public VisitorPollWorld {
protected:
    void SetUp() override {
        VisitorPollWorld::SetUp();
        agent->NotifyChat = [this](const NotifyChatParameter& n) { notices.push_back(n); };
        // The tests write to the configuration object that AppConfig hands out, not to a copy of
        // their own. Without the saved values a later test could start with evaluation switched on
        // by an earlier one.
        EvalueConfig* config = AppConfig::GetEvalueConfig();
        savedAuto = config->IsAutoevalue;
        savedBegin = config->IsChatEndBeginEvalue;
    }
    void TearDown() override {
        AppConfig::GetEvalueConfig()->IsAutoevalue = savedAuto;
        AppConfig::GetEvalueConfig()->IsChatEndBeginEvalue = savedBegin;
        VisitorPollWorld::TearDown();
    }
    testservice::ChannelVisitors& Channel() { return service.GetWorld().Channels(); }
    // A channel visitor chatting with the signed-in operator.
    Visitor* Chatting(const std::string& vid, const std::string& type = "wechat",
                      const std::string& extra = "") {
        // The ids are derived from vid: "e1" gets the chat id "m-e1" and the account "acc-e1".
        // Tests below rely on this pattern when they address the same visitor by account or expect
        // a certain chat id.
        Deliver(ChannelMsg(865, "vid=\"" + vid + "\" oid=\"12\" mid=\"m-" + vid + "\" imtp=\"" + type +
                                    "\" im=\"acc-" + vid + "\" " + extra));
        return agent->VisitorMap.Find(vid);
    }
    // Needs a current chat with at least one item, since it dereferences both unchecked. It must
    // not be used after a chat has ended, when currentChat is null.
    std::string LastItemJson(Visitor* v) { return v->currentChat->items.back()->ToJson(false); }

    // Grows over the whole test; a test that counts the notices of a single message clears it
    // first.
    std::vector<NotifyChatParameter> notices;
    bool savedAuto = false;
    bool savedBegin = false;
};

TEST_F(ChannelVisitorMessages, WeChatVisitorFromWaitingToTheEvaluatedEnd) {
    Events events({MSG_VISITOR_WAIT_FOR_CHATTING, MSG_ON_VISITOR_CHATTING_WITH_ME, MSG_VISITOR_SEND_MSG_TO_ME,
                   MSG_ON_IM_ACK_MSG, MSG_ON_WAIT_FOR_EVALUE_COMING, MSG_ID_81, MSG_VISITOR_OFFLINE});
    AppConfig::GetEvalueConfig()->IsChatEndBeginEvalue = true;
    testservice::ChannelVisitorProfile profile;
    profile.id = "wx1";
    profile.channelType = "WeChat";
    profile.account = "wxid_1";
    profile.nickName = "Mei";
    profile.roomId = "room-1";
    ASSERT_TRUE(Channel().Wait(profile));
    Deliver(std::vector<std::string>{});
    Visitor* v = agent->VisitorMap.Find("wx1");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->state, VisitorState::Waiting);
    // The profile says "WeChat"; the client keeps the lower-case spelling, so later comparisons of
    // the channel type need only one form.
    EXPECT_EQ(v->channelType, "wechat");
    EXPECT_EQ(v->GetImAccount(), "wxid_1");
    EXPECT_EQ(events.Count(MSG_VISITOR_WAIT_FOR_CHATTING), 1u);

    // Taken before the chat starts, so that the AwaitCommand calls below look only at requests
    // caused by the start and not at earlier ones.
    const size_t before = service.RequestCount();
    ASSERT_TRUE(Channel().StartChat("wx1", "12", "welcome"));
    Deliver(std::vector<std::string>{});
    EXPECT_EQ(v->state, VisitorState::Chatting);
    ASSERT_NE(v->currentChat, nullptr);
    EXPECT_EQ(v->currentChat->mid, "imchat-1");
    EXPECT_EQ(v->roomId, "room-1");
    EXPECT_EQ(events.Count(MSG_ON_VISITOR_CHATTING_WITH_ME), 1u);
    ASSERT_TRUE(AwaitCommand(3044, before));
    auto members = AwaitCommand(3101, before);
    ASSERT_TRUE(members);
    EXPECT_EQ(members->Param("roomId"), "room-1");
    EXPECT_EQ(members->Param("tim"), "tim-1");
    EXPECT_EQ(CGroupMemberManage::GetInstance()->GetRoomMembers("room-1").size(), 2u);

    // Both messages are queued before one delivery, so their order in the chat is checked as well:
    // index 0 is the welcome line, 1 the text, 2 the picture.
    ASSERT_TRUE(Channel().Say("wx1", "你好 <b>bold</b>"));
    ASSERT_TRUE(Channel().SendPicture("wx1", "http://img.example/a.png", 640, 480));
    Deliver(std::vector<std::string>{});
    ASSERT_EQ(v->currentChat->items.size(), 3u);  // opening line, text, picture
    ChatItem* text = v->currentChat->items[1].get();
    EXPECT_EQ(text->authorKind, 4);
    EXPECT_EQ(text->authorId, "wx1");
    // The JSON form leaves angle brackets as they are, so an allowed tag can be searched for
    // literally. The hostile markup test below depends on the same property.
    EXPECT_NE(text->ToJson(false).find("<b>bold</b>"), std::string::npos);
    EXPECT_NE(LastItemJson(v).find("640,480"), std::string::npos) << LastItemJson(v);
    EXPECT_TRUE(v->currentChat->HasVisitorMessage());
    EXPECT_TRUE(v->awaitingReply);
    // Two and not three: the welcome line is an item of the chat, but it raises neither this event
    // nor a notice.
    EXPECT_EQ(events.Count(MSG_VISITOR_SEND_MSG_TO_ME), 2u);
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0].scene, 9);
    // In a notice for a channel visitor, text carries the visitor id and content the words to
    // show. A picture has no words, so a fixed placeholder stands there.
    EXPECT_EQ(notices[0].text, "wx1");
    EXPECT_EQ(notices[1].content, "[图片]");

    // The operator's answer goes to the channel; the channel's delivery result arrives later, by
    // itself.
    const size_t sent = service.RequestCount();
    agent->ActionSendMsg(v, "thanks", false, 0, "thanks", ChatAuthor::Operator, "", "", "", "");
    // The item is in the chat as soon as the action returns, with status 0, before the service has
    // answered. The raw pointer stays usable as long as the chat keeps the item.
    ChatItem* answer = v->currentChat->items.back().get();
    EXPECT_EQ(answer->status, 0);
    auto post = AwaitCommand(357, sent);
    ASSERT_TRUE(post);
    EXPECT_EQ(post->Param("im"), "wxid_1");
    // The request carries the item's own chatMsgId; the delivery result is matched to the item by
    // this id.
    EXPECT_EQ(post->Param("chatMsgId"), answer->chatMsgId);
    EXPECT_NE(post->answerBody, "0");  // taken
    EXPECT_TRUE(loop.RunUntil([&] { return answer->status == 1; }, 10s));
    // One more round after the result: the status must still be 1 and the result must have been
    // reported exactly once.
    Deliver(std::vector<std::string>{});
    EXPECT_EQ(answer->status, 1);
    EXPECT_EQ(events.Count(MSG_ON_IM_ACK_MSG), 1u);

    // Compared as a difference, so offline events raised earlier in the test do not matter.
    const size_t offlineBefore = events.Count(MSG_VISITOR_OFFLINE);
    ASSERT_TRUE(Channel().EndChat("wx1"));
    Deliver(std::vector<std::string>{});
    EXPECT_EQ(v->state, VisitorState::Ended);
    EXPECT_EQ(v->currentChat, nullptr);
    // The ended chat is moved to pastChats and not discarded, which keeps its times and items
    // available. This visitor has no page trace to go back to, so the end of the chat is also the
    // moment of leaving.
    ASSERT_EQ(v->pastChats.size(), 1u);
    EXPECT_GT(v->pastChats.back()->endTime, 0);
    EXPECT_EQ(v->leaveTime, v->pastChats.back()->endTime);
    ASSERT_EQ(agent->WaitForEvalueList->Count(), 1);
    // The evaluation list refers to the chat by its mid, the same "imchat-1" that the chat had
    // while it was running.
    EXPECT_EQ(agent->WaitForEvalueList->GetChatIdAt(0), "imchat-1");
    ASSERT_EQ(events.Count(MSG_ON_WAIT_FOR_EVALUE_COMING), 1u);
    EXPECT_EQ(events.Count(MSG_VISITOR_OFFLINE), offlineBefore + 1);
}

TEST_F(ChannelVisitorMessages, EndOfAChatFilesItOrGoesBackToBrowsing) {
    AppConfig::GetEvalueConfig()->IsAutoevalue = true;
    std::vector<std::string> filed;
    // Each filed chat is flattened to vid, channel type, chat id, subject and comment, joined by
    // bars, so one string comparison covers the whole record.
    agent->UpdateChatRecord = [&](const std::string& imType, bool isIm, const std::string& vid,
                                  const ChatDetail& d) {
        EXPECT_TRUE(isIm);
        filed.push_back(vid + "|" + imType + "|" + d.msgid + "|" + d.subject + "|" + d.comment);
    };
    Events events({MSG_ON_WAIT_FOR_EVALUE_COMING, MSG_VISITOR_OFFLINE});
    Visitor* silent = Chatting("e1");
    Visitor* browsing = Chatting("e2");
    // A tracing entry marks e2 as still having a page open. That alone makes its chat end in
    // Browsing with leaveTime -1, where e1 ends in Ended.
    browsing->tracingList.push_back(new Visitor::TracingInfo());
    SendInfo visitorLine;
    // Kind 4 is a line written by the visitor. It decides the outcome below: e2's chat waits for
    // an evaluation, while e1's chat, without such a line, is filed at once.
    visitorLine.authorKind = 4;
    browsing->currentChat->AddTextItem(visitorLine, "hi", "", "", "", "");
    agent->SetCurVisitor(silent);
    // The first end names the visitor by account, the second by id, and the third names nobody
    // known. Both forms must be resolved and the unknown one must leave no trace in any of the
    // counts.
    Deliver({ChannelMsg(872, "vid=\"acc-e1\""), ChannelMsg(872, "vid=\"e2\""),
             ChannelMsg(872, "vid=\"nobody\"")});
    ASSERT_EQ(filed.size(), 1u);
    // The record carries the visitor id e1 although the message named acc-e1. Subject and comment
    // are both the fixed text for a visitor who said nothing.
    EXPECT_EQ(filed[0], "e1|wechat|m-e1|一言不发|一言不发");
    EXPECT_EQ(events.Count(MSG_ON_WAIT_FOR_EVALUE_COMING), 1u);  // the chat in which the visitor wrote
    ASSERT_EQ(agent->WaitForEvalueList->Count(), 1);
    EXPECT_EQ(agent->WaitForEvalueList->GetChatIdAt(0), "m-e2");
    EXPECT_EQ(silent->state, VisitorState::Ended);
    EXPECT_EQ(agent->GetCurVisitor(), silent);  // the ended chat stays in front until the operator moves on
    EXPECT_EQ(browsing->state, VisitorState::Browsing);
    EXPECT_EQ(browsing->leaveTime, -1);
    // Just e1 went offline; e2 is still browsing.
    EXPECT_EQ(events.Count(MSG_VISITOR_OFFLINE), 1u);
}

TEST_F(ChannelVisitorMessages, TextMarkersBecomeMarkupAndTheSenderDecidesTheItem) {
    Visitor* qq = Chatting("q1", "qq");
    Visitor* wx = Chatting("w1", "wechat");
    // The first two rows send the same doubly escaped ampersand: the QQ item ends up with one
    // level of escaping less than the WeChat item. A picture marker is recognised only without a
    // space after the comma. Both copies of the first face marker are replaced, the one with a
    // different key stays. A line sent from the own account gets kind 8 and no notice, an offline
    // message kind 7 and a notice.
    struct Case {
        Visitor* v;
        const char* attributes;
        const char* content;
        int kind;
        const char* contains;
        size_t notices;
    } cases[] = {
        {qq, "", "a &amp;amp; b", 4, "a &amp; b", 1},
        {wx, "", "a &amp;amp; b", 4, "a &amp;amp; b", 1},
        {qq, "", "[&quot;offpic&quot;,&quot;http://p.example/x.png&quot;]", 4,
         "<img border=\\\"0\\\" src=\\\"http://p.example/x.png\\\"/>", 1},
        {qq, "", "[&quot;offpic&quot;, &quot;http://p.example/x.png&quot;]", 4, "offpic", 1},
        // No host after the scheme: no picture.
        {qq, "", "[&quot;offpic&quot;,&quot;http://  &quot;]", 4, "offpic", 1},
        {wx, "", "[\"face\",\"1\"] and [\"face\",\"1\"] and [\"face\",\"2\"]", 4,
         "[对方向您发送了一个自定义IM表情] and [对方向您发送了一个自定义IM表情] and [\\\"face\\\",\\\"2\\\"]",
         1},
        {wx, "isSelf=\"1\"", "from us", 8, "from us", 0},
        {wx, "offlineMsg=\"1\"", "while away", 7, "while away", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        // Without this the expected count of 0 for the own line would include the notices of the
        // rows before it.
        notices.clear();
        Deliver(ChannelMsg(864, std::string("vid=\"") + c.v->id + "\" " + c.attributes, c.content));
        ChatItem* item = c.v->currentChat->items.back().get();
        EXPECT_EQ(item->authorKind, c.kind);
        // Kind 8 did not come from the visitor, so its item must not carry the visitor's id; kinds
        // 4 and 7 do carry it.
        EXPECT_EQ(item->authorId, c.kind == 8 ? "" : c.v->id);
        EXPECT_NE(item->ToJson(false).find(c.contains), std::string::npos) << item->ToJson(false);
        EXPECT_EQ(notices.size(), c.notices);
    }
}

// A tag of the text that can run script: one that is no allow-listed tag, an event handler
// attribute or a script address. Escaped text ("&lt;svg onload") is no tag.
bool HasActiveMarkup(const std::string& text) {
    // Every opening bracket is examined on its own, and the search resumes one character further
    // on, so a tag nested inside another one's text is found too.
    for (size_t open = text.find('<'); open != std::string::npos; open = text.find('<', open + 1)) {
        const size_t close = text.find('>', open);
        // A tag that is never closed runs to the end of the text and is still examined. Lower case
        // makes the comparisons below independent of spelling.
        std::string tag = StringUtil::LowerCase(
            text.substr(open, close == std::string::npos ? std::string::npos : close - open));
        if (tag.rfind("</", 0) == 0) continue;
        // For a tag starting "<img src=x" the first delimiter is at 4, so the name is the 3
        // characters from 1, "img". Without a delimiter npos - 1 is still larger than the text,
        // and substr takes the rest. The backslash counts as a delimiter because JSON writes a
        // line break or tab inside a tag as an escape.
        const std::string name = tag.substr(1, tag.find_first_of(" /\\", 1) - 1);
        if (!HtmlSanitizer::IsAllowedTag(name)) return true;
        if (tag.find("javascript:") != std::string::npos) return true;
        // Any equals sign after " on" counts, even one that belongs to a later attribute. The
        // check therefore reports rather too much than too little.
        for (size_t on = tag.find(" on"); on != std::string::npos; on = tag.find(" on", on + 1))
            if (tag.find('=', on) != std::string::npos) return true;
    }
    return false;
}

// Whatever a visitor or channel sends, nothing that runs script reaches the transcript.
TEST_F(ChannelVisitorMessages, HostileMarkupNeverReachesTheTranscript) {
    Visitor* qq = Chatting("h1", "qq");
    Visitor* wx = Chatting("h2", "wechat");
    // WeChat rows carry raw markup in CDATA and QQ rows carry escaped markup, because the two
    // channels take different paths to the item. The picture markers try to break out of the src
    // attribute and to use a script address.
    const std::pair<Visitor*, std::string> inputs[] = {
        {wx, "<![CDATA[<script>alert(1)</script>]]>"},
        {wx, "<![CDATA[<img src=x onerror=alert(1)>]]>"},
        {wx, "<![CDATA[<a href=\"javascript:alert(1)\">x</a>]]>"},
        {wx, "<![CDATA[<svg onload=alert(1)>]]>"},
        {qq, "&lt;script&gt;alert(1)&lt;/script&gt;"},
        {qq, "&lt;img src=x onerror=alert(1)&gt;"},
        {qq, "[&quot;offpic&quot;,&quot;http://x/a.png' onerror='alert(1)&quot;]"},
        {qq, "[&quot;offpic&quot;,&quot;javascript:alert(1)&quot;]"},
    };
    for (const auto& [v, content] : inputs) {
        SCOPED_TRACE(content);
        const size_t before = v->currentChat->items.size();
        Deliver(ChannelMsg(864, "vid=\"" + v->id + "\"", content));
        // The message has to add an item. If it were dropped, the check below would look at the
        // previous item and pass without having tested this input.
        ASSERT_EQ(v->currentChat->items.size(), before + 1);
        const std::string json = LastItemJson(v);
        EXPECT_FALSE(HasActiveMarkup(json)) << json;
    }
}

TEST_F(ChannelVisitorMessages, MediaWithoutAChatAndTheFileNotice) {
    Events events({MSG_VISITOR_SEND_MSG_TO_ME, MSG_ID_81});
    // The events column is the expected number of visitor message events for one message from a
    // visitor who has no chat. The voice row has a voiceTime that is no number and must raise its
    // event all the same.
    struct Case {
        int tp;
        const char* attributes;
        size_t events;
    } noChat[] = {
        {8031, "url=\"http://p/a.png\"", 0},
        {8030, "mapUrl=\"http://m/a.png\"", 0},
        {8029, "url=\"http://v/a\"", 0},
        {8027, "url=\"http://l/\"", 1},
        {8028, "url=\"http://a/v\" voiceTime=\"x\"", 1},
        {8071, "fna=\"a.pdf\"", 0},
        {8035, "", 0},
        {8034, "", 1},
        {8033, "", 0},
    };
    int n = 0;
    for (const Case& c : noChat) {
        SCOPED_TRACE(c.tp);
        // A fresh id for each row, n1 to n9, so that each message meets a visitor the client does
        // not know yet.
        const std::string vid = "n" + std::to_string(++n);
        const size_t before = events.Count(MSG_VISITOR_SEND_MSG_TO_ME);
        Deliver(ChannelMsg(
            c.tp, "vid=\"" + vid + "\" imtp=\"WeChat\" im=\"a" + vid + "\" tim=\"t\" " + c.attributes));
        EXPECT_EQ(events.Count(MSG_VISITOR_SEND_MSG_TO_ME) - before, c.events);
        Visitor* v = agent->VisitorMap.Find(vid);
        if (c.tp == 8033) {
            EXPECT_EQ(v, nullptr);  // a subscription of an unknown visitor changes nothing
            continue;
        }
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->channelType, "wechat");
        EXPECT_EQ(v->tim, "t");
        EXPECT_TRUE(v->awaitingReply);
        EXPECT_GT(v->enterTime, 0);
    }
    EXPECT_EQ(events.Count(MSG_ID_81), 0u);  // only a text announces a new visitor

    Visitor* v = Chatting("f1", "wechat", "imtpFlag=\"weCom\"");
    // The notice calls a file a picture by its extension, in any case of letters. A webp file and
    // a name without an extension count as plain files.
    const struct {
        const char* name;
        const char* notice;
    } files[] = {{"photo.JPG", "传送了一张图片:\"photo.JPG\"."},
                 {"scan.Tiff", "传送了一张图片:\"scan.Tiff\"."},
                 {"photo.webp", "传送了一个文件:\"photo.webp\"."},
                 {"README", "传送了一个文件:\"README\"."}};
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        notices.clear();
        Deliver(ChannelMsg(
            8071, std::string("vid=\"f1\" nickName=\"Li\" fsz=\"2048\" fileUrl=\"http://f/1\" fna=\"") +
                      f.name + "\""));
        ChatItem* item = v->currentChat->items.back().get();
        // The wording of the notice varies, the item does not: pictures by name are stored as file
        // items too. This check also has to precede the static_cast below.
        ASSERT_EQ(item->payload->kind, kMsgFile);
        EXPECT_EQ(static_cast<MsgFile*>(item->payload.get())->fileSize, 2048);
        EXPECT_EQ(item->authorName, "Li");  // a WeCom sender is named
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].content, f.notice);
        EXPECT_EQ(notices[0].title, "访客 Li");
    }
}

TEST_F(ChannelVisitorMessages, DeliveryResultsFindTheItemByAccountAndPastChat) {
    Events events({MSG_ON_IM_ACK_MSG});
    std::vector<std::string> pageCalls;
    // The sink refers to the local pageCalls, so it must be removed before this test returns;
    // otherwise a later call would write to a vector that is gone.
    VideoChatPageCall::SetSink(
        [&](const std::string& vid, const std::string& js) { pageCalls.push_back(vid + " " + js); });
    Visitor* v = Chatting("a1");
    Chatting("other");
    agent->SetCurVisitor(v);
    SendInfo mine;
    mine.authorKind = 3;
    mine.chatMsgId = "cm-1";
    v->currentChat->AddTextItem(mine, "one", "", "", "", "");
    ChatItem* first = v->currentChat->items.back().get();
    // Gives the item a pending resend, so that its removal by a successful result can be seen.
    first->resendRecord = std::make_unique<ChatItemResendRecord>();
    // The new mid starts a second chat and moves the first to the past chats. The item "one" lives
    // on there, which is why the pointer first may still be used.
    Deliver(
        ChannelMsg(865, "vid=\"a1\" oid=\"12\" mid=\"m-a1-2\" imtp=\"wechat\" im=\"acc-a1\""));  // a new chat
    mine.chatMsgId = "cm-2";
    v->currentChat->AddTextItem(mine, "two", "", "", "", "");
    ChatItem* second = v->currentChat->items.back().get();

    // The first result finds its item by account and in a past chat, the second by visitor id in
    // the current chat with a percent-encoded error text. The third has an id that no item
    // carries, yet it is still reported.
    Deliver(
        {ChannelMsg(8161, "status=\"0\" chatMsgId=\"cm-1\" msgId=\"m-a1\" vid=\"acc-a1\""),
         ChannelMsg(
             8161,
             "status=\"1\" chatMsgId=\"cm-2\" msgId=\"m-a1-2\" vid=\"a1\" errorMsg=\"no%20%22friend%22%5C\""),
         ChannelMsg(8161, "status=\"0\" chatMsgId=\"cm-9\" msgId=\"m-a1\" vid=\"a1\"")});
    loop.RunUntil([&] { return events.Count(MSG_ON_IM_ACK_MSG) == 3; }, 2s);
    // Three scales meet here. The service sends 0 for delivered and 1 for failed; the item stores
    // 1 and 2; the page is told "1" and "0".
    EXPECT_EQ(first->status, 1);
    EXPECT_EQ(first->resendRecord, nullptr);  // delivered: nothing to send again
    EXPECT_EQ(second->status, 2);
    EXPECT_EQ(second->errMsg, "no \"friend\"\\");
    ASSERT_EQ(pageCalls.size(), 3u);  // the current visitor's page is told of each, found or not
    EXPECT_EQ(pageCalls[0],
              "a1 window.messageHandler.changeMsgStatus({\"msgId\":\"cm-1\",\"status\":\"1\"})");
    Deliver(ChannelMsg(8161, "status=\"0\" chatMsgId=\"x\" msgId=\"m-other\" vid=\"other\""));
    loop.RunUntil([&] { return events.Count(MSG_ON_IM_ACK_MSG) == 4; }, 2s);
    EXPECT_EQ(pageCalls.size(), 3u);  // another visitor's page is not on screen
    VideoChatPageCall::SetSink(nullptr);
    // The order of the fields is status, item id, visitor id, chat id, error text. The page's
    // msgId is the item's id, cm-2, and not the chat's.
    agent->SetCurVisitor(nullptr);
    ST_IM_ACK_MSG_PARAM failed{"1", "cm-2", "a1", "m-a1-2", second->errMsg};
    EXPECT_EQ(
        BusinessAgent::ChangeMsgStatusCall(failed),
        "window.messageHandler.changeMsgStatus({\"errMsg\":\"no \\\"friend\\\"\\\\\",\"msgId\":\"cm-2\","
        "\"status\":\"0\"})");
    ST_IM_ACK_MSG_PARAM delivered{"0", "cm-1", "a1", "m-a1", ""};
    EXPECT_EQ(BusinessAgent::ChangeMsgStatusCall(delivered),
              "window.messageHandler.changeMsgStatus({\"msgId\":\"cm-1\",\"status\":\"1\"})");
}

TEST_F(ChannelVisitorMessages, TransfersToMeAndRefusalsOfMine) {
    agent->AddOperator(std::make_shared<Operator>("20"));
    service.SetCannedAnswer(311, "1");  // the transfers are accepted for sending
    Visitor* v = Chatting("t1", "qq");
    // Created after Chatting, so that the events of the chat start are not among the two expected
    // below.
    Events events({MSG_ID_81, MSG_ON_OPER_TRANS_CHAT_TO_ME, MSG_ON_MY_TRANSFER_REFUSED});
    // The nickname is a single space and must count as missing, so that it does not become the
    // visitor's name.
    Deliver(
        ChannelMsg(870, "vid=\"t1\" oid=\"20\" imtp=\"qq\" im=\"qq-1\" nickName=\" \"", "please take it"));
    EXPECT_EQ(v->state, VisitorState::TransferOffered);
    EXPECT_EQ(v->currentChat->transferNote, "please take it");
    EXPECT_EQ(v->contact.name, "qq-1");  // not a named channel: the account stands in
    ASSERT_EQ(events.got.size(), 2u);
    EXPECT_EQ(events.got[0]->GetMsgId(), MSG_ID_81);
    EXPECT_EQ(events.got[1]->GetMsgId(), MSG_ON_OPER_TRANS_CHAT_TO_ME);

    // An offer for a visitor the client does not know creates the visitor but offers no chat, as
    // the state stays NotSet. On this channel the blank name is left empty.
    Deliver(ChannelMsg(870, "vid=\"t9\" oid=\"20\" imtp=\"wechat\" nickName=\" \""));
    Visitor* unknown = agent->VisitorMap.Find("t9");
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->state, VisitorState::NotSet);
    EXPECT_EQ(unknown->contact.name, "");

    // The operator's own transfer: pending it is undone, after a refresh the refresh stands.
    Visitor* w = Chatting("t2");
    size_t from = service.RequestCount();
    agent->ActionTransferChat("t2", "20", "note");
    ASSERT_TRUE(AwaitCommand(311, from));
    EXPECT_EQ(w->state, VisitorState::TransferPending);
    Deliver(ChannelMsg(871, "vid=\"t2\"", "busy"));
    EXPECT_EQ(w->state, VisitorState::Chatting);
    // Moved forward, because the first transfer already left a 311 request that would satisfy the
    // wait.
    from = service.RequestCount();
    agent->ActionTransferChat("t2", "20", "note");
    ASSERT_TRUE(AwaitCommand(311, from));
    Deliver(ChannelMsg(865, "vid=\"t2\" oid=\"12\" mid=\"m-t2\" poid=\"21\""));  // a refresh meanwhile
    EXPECT_EQ(w->state, VisitorState::ChattingShared);
    // The refresh keeps the chat id m-t2 and brings poid, which turns the chat into a shared one.
    // The pending transfer survives only as the previous state.
    EXPECT_EQ(w->prevState, VisitorState::TransferPending);
    Deliver(ChannelMsg(871, "vid=\"t2\"", "busy"));
    EXPECT_EQ(w->state, VisitorState::ChattingShared);
    // The refusal that changed no state is still reported, so the operator hears of both.
    EXPECT_EQ(events.Count(MSG_ON_MY_TRANSFER_REFUSED), 2u);
}

TEST_F(ChannelVisitorMessages, ChannelTypeHasOneSpellingAndQuotesDecode) {
    // Known channels are matched without regard to case and returned in one fixed spelling, which
    // may contain capitals. "Other" shows that a different name comes back in lower case.
    for (auto [in, out] : {std::pair<const char*, const char*>{"WeChat", "wechat"},
                           {"QQ", "qq"},
                           {"xiaohongshuminiprogram", "xiaohongshuMiniProgram"},
                           {"WECOM", "weCom"},
                           {"Other", "other"}})
        EXPECT_EQ(VisitorMsg::ChannelType(in), out);
    // percent, Base64, percent
    EXPECT_EQ(VisitorMsg::DecodeQuoteData("JTdCJTIyYSUyMiUzQTElN0Q%3D"), "{\"a\":1}");
    // Input that cannot be decoded comes back unchanged instead of empty, so the quote's text is
    // not lost.
    EXPECT_EQ(VisitorMsg::DecodeQuoteData("not base64!"), "not base64!");
    // Only the part after the last dot decides, in any case of letters: f.png.zip is no picture.
    for (auto [name, picture] : {std::pair<const char*, bool>{"a.JPEG", true},
                                 {"b.jfif", true},
                                 {"c.ico", true},
                                 {"d.pdf", false},
                                 {"e", false},
                                 {"f.png.zip", false}})
        EXPECT_EQ(WeChatFileMessage::IsPictureName(name), picture) << name;
}

}  // namespace
}  // namespace agenttest
