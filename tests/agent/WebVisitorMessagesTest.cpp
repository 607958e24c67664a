// Web visitors through the polling client: arrival, waiting, chat start and its ownership rules,
// refused invitations, removal and the chat-window status, read from the stand-in's poll.

#include "LogCapture.h"
#include "VisitorPollWorld.h"
#include "World.h"
#include "WorldLoader.h"
#include "XvDownMessage/Visitor/ChaterInfo.h"
#include "model/VisitorManager.h"

namespace agenttest {
namespace {

// Attributes and content are pasted in unescaped, so the caller writes valid XML. Empty content
// closes the element at once: WebMsg(801, "vid=\"\"") gives <msg tp="801" vid=""/>.
std::string WebMsg(int tp, const std::string& attributes, const std::string& content = "") {
    return "<msg tp=\"" + std::to_string(tp) + "\" " + attributes +
           (content.empty() ? "/>" : ">" + content + "</msg>");
}

// The tests send visitor messages through the polled service, then read the agent's visitor
// record, the counted notices and the requests the client made in return. Operator 12 is the
// signed-in one, so "mine" below means a chat that 12 owns or takes part in.
class WebVisitorMessages : public VisitorPollWorld {
protected:
    Operator* AddOperator(const std::string& id, bool monitored = false) {
        Operator* op = agent->AddOperator(std::make_shared<Operator>(id));
        // The flag changes how another operator's chat is classed: in the ownership table a
        // flagged owner gives state 14, an unflagged one state 3.
        op->auxFlag = monitored;
        return op;
    }
    // Counts from the start of the record, not since the last call, so a test compares with a
    // number it took earlier.
    size_t HistoryRequests() { return Requests(3044).size(); }
    // History requests travel on the serial pool: give them the time to arrive.
    size_t HistoryRequestsAfterAWhile() {
        // The condition never holds, so the loop runs the full 200 ms. Leaving at the first
        // request would miss a surplus one, and the checks that no request was made would prove
        // nothing.
        loop.RunUntil([] { return false; }, 200ms);
        return HistoryRequests();
    }
    // Names the list VisitorManager sorts a visitor into. The shared manager is emptied first, so
    // that whichever list is filled afterwards was filled by this visitor alone.
    static std::string Bucket(Visitor* v) {
        VisitorManager* m = VisitorManager::GetInstance();
        m->Clear();
        m->Add(v);
        const std::pair<const std::vector<Visitor*>*, const char*> buckets[] = {
            {&m->waitingVisitors, "waiting"},  {&m->browsingVisitors, "browsing"},
            {&m->otherChatVisitors, "others"}, {&m->myChatVisitors, "mine"},
            {&m->endedVisitors, "ended"},      {&m->otherVisitors, "other"}};
        std::string name;
        // With several lists filled the last label in the table wins; with none filled the name
        // stays empty, which matches no expected label.
        for (auto& [list, label] : buckets)
            if (!list->empty()) name = label;
        // The manager is a singleton and its lists hold plain pointers, so the visitor is taken
        // out again before the next call or test.
        m->Clear();
        return name;
    }
};

// Follows one visitor record through its whole life. The pointer found after the arrival is used
// to the end, since the later messages update the same record and a departure leaves it readable
// in state Ended.
TEST_F(WebVisitorMessages, ArrivalToChatToDeparture) {
    Events events({MSG_ON_VISITING_WEB, MSG_VISITOR_WAIT_FOR_CHATTING, MSG_ON_VISITOR_CHATTING_WITH_ME,
                   MSG_ON_VISITOR_DESTROYED, MSG_VISITOR_OFFLINE});
    testservice::VisitorProfile profile;
    profile.id = "w1";
    profile.name = "Walker";
    profile.country = "中国";
    profile.province = "P";
    profile.city = "C";
    profile.enterUrl = "https://shop.example/";
    ASSERT_TRUE(service.Visitors().Arrive(profile));
    // Arrive makes the service queue its own messages, so nothing is added here. The empty list
    // only makes Deliver wait until the client has processed what is queued.
    Deliver(std::vector<std::string>{});
    Visitor* v = agent->VisitorMap.Find("w1");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->state, VisitorState::Browsing);
    EXPECT_EQ(Bucket(v), "browsing");
    EXPECT_TRUE(v->surferInfoSeen);
    // The country 中国 leaves no text in the area, but the space before the province stays.
    EXPECT_EQ(v->area, " P C");
    EXPECT_EQ(v->cookieId, "ck-w1");
    EXPECT_TRUE(agent->GridUpdateList->Contains("w1"));
    EXPECT_EQ(events.Count(MSG_ON_VISITING_WEB), 1u);

    ASSERT_TRUE(service.Visitors().Wait("w1"));
    Deliver(std::vector<std::string>{});
    EXPECT_EQ(v->state, VisitorState::Waiting);
    EXPECT_EQ(Bucket(v), "waiting");
    EXPECT_EQ(events.Count(MSG_VISITOR_WAIT_FOR_CHATTING), 1u);
    // The page of entry came with the arrival and has to survive the waiting message.
    EXPECT_EQ(v->enterUrl, "https://shop.example/");

    ASSERT_TRUE(service.Visitors().StartChat("w1", "12", "I need help"));
    Deliver(std::vector<std::string>{});
    EXPECT_EQ(v->state, VisitorState::Chatting);
    EXPECT_EQ(Bucket(v), "mine");
    // Fatal on null, because the lines below read through the pointer.
    ASSERT_NE(v->currentChat, nullptr);
    EXPECT_EQ(v->currentChat->mid, "chat-1");
    EXPECT_EQ(v->currentChat->GetOperator(), agent->GetLoginOperator());
    ASSERT_EQ(v->currentChat->items.size(), 1u);  // the opening line
    EXPECT_EQ(v->currentChat->items[0]->authorKind, 0);
    // The visitor carries the id of its current chat as well; going back to waiting empties it, as
    // a later test checks.
    EXPECT_EQ(v->msgId, "chat-1");
    EXPECT_EQ(events.Count(MSG_ON_VISITOR_CHATTING_WITH_ME), 1u);
    EXPECT_EQ(HistoryRequestsAfterAWhile(), 1u);
    EXPECT_EQ(Requests(3044)[0].Param("msgid"), "chat-1");

    // Both messages are processed within one wait, so the checks below see the chat's end and the
    // departure together: the chat has moved from currentChat to pastChats.
    ASSERT_TRUE(service.Visitors().EndChat("w1", "12"));
    ASSERT_TRUE(service.Visitors().Leave("w1"));
    Deliver(std::vector<std::string>{});
    EXPECT_EQ(v->state, VisitorState::Ended);
    EXPECT_EQ(Bucket(v), "ended");
    EXPECT_EQ(v->currentChat, nullptr);
    ASSERT_EQ(v->pastChats.size(), 1u);
    EXPECT_EQ(v->pastChats.back()->mid, "chat-1");
    // The offline notice may come more than once, the destroyed notice exactly once.
    EXPECT_GE(events.Count(MSG_VISITOR_OFFLINE), 1u);
    EXPECT_EQ(events.Count(MSG_ON_VISITOR_DESTROYED), 1u);  // offline with nothing pending
}

// A visitor of the demo world arrives with its browser and system and the pages it opened: the
// client keeps them as the side panel's trace shows them, newest page first.
TEST_F(WebVisitorMessages, TheDemoWorldsVisitorsBringTheirTrailAndClient) {
    testservice::ServiceLog log;
    // This second world only supplies the catalogue entry. The client is not connected to it; the
    // profile is handed to the fixture's own service, which then sends the arrival.
    testservice::World demo(log);
    std::string error;
    ASSERT_TRUE(testservice::WorldLoader::Load(VOSTREL_SOURCE_DIR "/testservice/data", demo, error)) << error;
    const auto anna = demo.Script().CatalogueVisitor("v-anna");
    ASSERT_TRUE(anna);
    ASSERT_TRUE(service.Visitors().Arrive(*anna));
    Deliver(std::vector<std::string>{});
    Visitor* v = agent->VisitorMap.Find("v-anna");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->clientInfo.browser.str(), "Chrome 120");
    EXPECT_EQ(v->clientInfo.opsys.str(), "Windows 10");
    std::vector<std::string> trail;
    // Title and address are joined into one string per page, so a single comparison covers both
    // fields, the number of pages and their order.
    for (const Visitor::TracingInfo* page : v->tracingList)
        trail.push_back(page->pageTitle + " " + page->pageUrl);
    EXPECT_EQ(trail, (std::vector<std::string>{
                         "我的订单 1042 - Demo Shop http://127.0.0.1/shop/orders.html?order=1042",
                         "蓝色马克杯 - Demo Shop http://127.0.0.1/shop/item-mug.html",
                         "冬季特卖 - Demo Shop http://127.0.0.1/shop/sale.html",
                         "Demo Shop 首页 http://127.0.0.1/shop/index.html"}));
    // The expected texts fix the order by name; this ties it to the visit times, the front page
    // being the latest.
    EXPECT_GT(v->tracingList.front()->visitTime, v->tracingList.back()->visitTime);
}

// Ownership of a new chat: the state code, whether the chat is the operator's own (history,
// opening line, notice) and the notice for another operator's chat.
TEST_F(WebVisitorMessages, ChatStartStateFollowsOwnership) {
    // Both operators have to be known before the first message: an unknown owner would get a
    // placeholder record, and 30 would lack the flag its row depends on.
    AddOperator("20");
    AddOperator("30", true);
    // Operator 12 as owner gives 2 alone and 19 with participants. Owner 20 with 12 among the
    // participants gives 18, still the operator's own chat. The flagged owner 30 gives 14: not the
    // operator's own, yet the opening line is kept. Owner 20 gives 3 without an opening line, also
    // when the only participant is 7, because 12 is not in the list.
    struct Case {
        const char* oid;
        const char* poid;
        int state;
        bool mine;
        size_t openingLines;
    } cases[] = {
        {"12", "", 2, true, 1},   {"12", "20,21", 19, true, 1}, {"20", "7,12", 18, true, 1},
        {"30", "", 14, false, 1}, {"20", "", 3, false, 0},      {"20", "7", 3, false, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.oid) + " / " + c.poid);
        // Made anew for each row, so the counts below belong to this row's message alone.
        Events events({MSG_ON_VISITOR_CHATTING_WITH_ME, MSG_ON_VISITOR_CHATTING_WITH_OTHERS});
        // Taken after a wait, so that a request still under way from the row before is not counted
        // for this one.
        const size_t histories = HistoryRequestsAfterAWhile();
        // Each row uses a visitor of its own, s1 to s6. A repeated id would update the earlier
        // visitor's chat instead of starting one.
        const std::string vid = "s" + std::to_string(++n);
        Deliver(WebMsg(802, "vid=\"" + vid + "\" oid=\"" + c.oid + "\" poid=\"" + c.poid + "\" mid=\"m-" +
                                vid + "\" q=\"hello\" stm=\"100\""));
        Visitor* v = agent->VisitorMap.Find(vid);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->state, c.state);
        ASSERT_NE(v->currentChat, nullptr);
        EXPECT_EQ(v->currentChat->items.size(), c.openingLines);
        // Exactly one of the two notices comes, and the history request and the new-chat flag
        // follow the same ownership.
        EXPECT_EQ(events.Count(MSG_ON_VISITOR_CHATTING_WITH_ME), c.mine ? 1u : 0u);
        EXPECT_EQ(events.Count(MSG_ON_VISITOR_CHATTING_WITH_OTHERS), c.mine ? 0u : 1u);
        EXPECT_EQ(HistoryRequestsAfterAWhile(), histories + (c.mine ? 1 : 0));
        EXPECT_EQ(v->newChatFlag, c.mine);
    }
}

// Visitor r1 and the opening line stay the same throughout; the steps vary only owner,
// participants and chat id. The same chat id updates the chat in place, a new one replaces it.
TEST_F(WebVisitorMessages, RepeatedRecordsUpdateReplaceOrRefillTheChat) {
    AddOperator("20");
    const std::string base = "vid=\"r1\" q=\"opening\" ";
    const long long first = Deliver(WebMsg(802, base + "oid=\"12\" mid=\"m1\""));
    Visitor* v = agent->VisitorMap.Find("r1");
    ASSERT_NE(v, nullptr);
    // Kept to tell an update of this very object from a replacement by another one.
    VChatItems* chat = v->currentChat;
    // The second line makes a refill visible: an untouched chat holds two items, a refilled one
    // only the opening line.
    SendInfo visitorLine;
    visitorLine.authorKind = 4;
    chat->AddTextItem(visitorLine, "a visitor line", "", "", "", "");
    // Waits out the first request, so that a later rise can only come from a later step.
    ASSERT_EQ(HistoryRequestsAfterAWhile(), 1u);

    // The same chat again: nothing changes in the chat, no second history request.
    Deliver(WebMsg(802, base + "oid=\"12\" mid=\"m1\""));
    EXPECT_EQ(v->currentChat, chat);
    EXPECT_EQ(chat->items.size(), 2u);
    EXPECT_EQ(HistoryRequestsAfterAWhile(), 1u);

    // Handed to another operator: the operator's view of the chat is emptied.
    chat->unreadCount = 3;
    // The unread count was set to a value other than zero just before, so the reset shows.
    // Operator 12 is neither owner nor participant now, which makes this another operator's chat.
    Deliver(WebMsg(802, base + "oid=\"20\" mid=\"m1\""));
    EXPECT_TRUE(chat->items.empty());
    EXPECT_EQ(chat->unreadCount, 0);
    EXPECT_EQ(v->state, VisitorState::ChattingWithOther);

    // Back with the operator as participant: opening line and history afresh.
    Deliver(WebMsg(802, base + "oid=\"20\" poid=\"12\" mid=\"m1\""));
    // One item means the opening line alone: the visitor line added by hand has not come back. The
    // history request rises from 1 to 2 to fetch the rest.
    EXPECT_EQ(chat->items.size(), 1u);
    EXPECT_EQ(HistoryRequestsAfterAWhile(), 2u);
    EXPECT_EQ(v->state, VisitorState::TakingPart);

    // Another chat id: the old chat and its transcript go to the earlier chats, closed.
    const long long replaced = Deliver(WebMsg(802, base + "oid=\"12\" mid=\"m2\""));
    ASSERT_EQ(v->pastChats.size(), 1u);
    EXPECT_EQ(v->pastChats.back(), chat);
    // The end is the time stamp of the message that replaced the chat, not a local clock reading.
    EXPECT_EQ(chat->endTime, replaced);
    EXPECT_EQ(chat->items.size(), 1u);
    EXPECT_EQ(v->currentChat->mid, "m2");
    // The message carries no stm, and the new chat begins at the message's own time stamp, the
    // moment the old one ended.
    EXPECT_EQ(v->currentChat->beginTime, replaced);
    // Without this the two time checks could also pass on the first message's stamp.
    EXPECT_GT(replaced, first);
    EXPECT_EQ(HistoryRequestsAfterAWhile(), 2u);  // the filed chat keeps what it showed
    // Filing the chat also takes it out of the operator's own set, or it would still count among
    // the open ones.
    EXPECT_FALSE(agent->GetLoginOperator()->chats.count(chat));
}

TEST_F(WebVisitorMessages, UnknownOwnerGetsAPlaceholderAndEmptyIdsAreDropped) {
    LogCapture log;
    // The three elements with an empty id come first. That the fourth is still handled shows that
    // dropping an element does not stop those queued after it.
    Deliver({WebMsg(802, "vid=\"\" oid=\"12\" mid=\"x\""), WebMsg(801, "vid=\"\""), WebMsg(8042, "vid=\"\""),
             WebMsg(802, "vid=\"u1\" oid=\"77\" mid=\"m7\" poid=\"12\"")});
    EXPECT_EQ(agent->VisitorMap.Find(""), nullptr);
    EXPECT_TRUE(log.Has("The visitorId is empty !"));
    Visitor* v = agent->VisitorMap.Find("u1");
    ASSERT_NE(v, nullptr);
    Operator* owner = agent->GetOperatorByID("77");
    ASSERT_NE(owner, nullptr);
    EXPECT_EQ(v->currentChat->GetOperator(), owner);
    // Owner 77 is unknown, but 12 is among the participants, so the operator takes part.
    EXPECT_EQ(v->state, VisitorState::TakingPart);
    // The operator list that arrives later fills the same record.
    EXPECT_TRUE(owner->chats.count(v->currentChat));
}

// Reads the message without service or polling: each row's attributes are parsed straight into a
// ChaterInfo, which shows the defaults and the handling of malformed values.
TEST_F(WebVisitorMessages, ChatStartReadsItsAttributes) {
    struct Case {
        const char* attributes;
        std::function<void(const ChaterInfo&)> check;
    } cases[] = {
        {"",
         [](const ChaterInfo& m) {
             // A missing tms counts as 1, unlike stm, etm and the revoke limit, which fall back to
             // 0.
             EXPECT_EQ(m.tms, 1);
             EXPECT_EQ(m.revokeLimitSeconds, 0);
             EXPECT_EQ(m.etm, 0);
             EXPECT_EQ(m.vtp, 3);
             EXPECT_EQ(m.channelType, "web");
             EXPECT_TRUE(m.poid.empty());
         }},
        {"vna=\"a&amp;quot;b\" isVip=\"true\" atf=\" 1\" supQuote=\"01\" supRevoke=\"1\"",
         [](const ChaterInfo& m) {
             // Unescaped twice: the XML reader turns &amp;quot; into &quot;, and the message turns
             // that into a quotation mark.
             EXPECT_EQ(m.vna, "a\"b");
             // Only the exact text 1 sets a flag. The values true, 1 after a space, and 01 all
             // leave it unset.
             EXPECT_FALSE(m.isVip);
             EXPECT_FALSE(m.atf);
             EXPECT_FALSE(m.supQuote);
             EXPECT_TRUE(m.supRevoke);
         }},
        {"tms=\"12abc\" stm=\"x\" poid=\"a, b,\" ex=\"a%20b\" imPicURL=\"http://p/?a=1&amp;amp;b=2\"",
         [](const ChaterInfo& m) {
             // 12abc is not read as 12: a number with trailing text falls back to the default,
             // here 1, and for stm 0.
             EXPECT_EQ(m.tms, 1);
             EXPECT_EQ(m.stm, 0);
             // Split at each comma without trimming, so the space before b stays and the trailing
             // comma adds an empty entry. A missing attribute gives an empty list instead.
             EXPECT_EQ(m.poid, (std::vector<std::string>{"a", " b", ""}));
             EXPECT_EQ(m.ex, "a b");
             EXPECT_EQ(m.imPicURL, "http://p/?a=1&b=2");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        ChaterInfo m;
        m.Restore(std::string("<r><msg tp=\"802\" tm=\"5\" ") + c.attributes + "/></r>");
        c.check(m);
    }
}

// Starts from a running chat with its per-chat settings changed from their defaults, so that what
// the waiting message resets can be told from what it keeps.
TEST_F(WebVisitorMessages, WaitingFilesTheChatAndKeepsTheLanguage) {
    Events events({MSG_VISITOR_WAIT_FOR_CHATTING});
    Deliver(WebMsg(802, "vid=\"q1\" oid=\"12\" mid=\"m1\" lan=\"zh\""));
    Visitor* v = agent->VisitorMap.Find("q1");
    ASSERT_NE(v, nullptr);
    v->SetNameShowType(1);
    v->SetNickName("Nick");
    v->joinedByInsert = true;
    VChatItems* chat = v->currentChat;
    // Language, name and waiting time differ from the first message or are new, so each check
    // below has one possible source.
    const long long tm = Deliver(WebMsg(801, "vid=\"q1\" lan=\"en\" vna=\"a&amp;quot;b\" wtm=\"44\""));
    EXPECT_EQ(v->state, VisitorState::Waiting);
    EXPECT_EQ(v->prevState, VisitorState::Chatting);
    EXPECT_EQ(v->currentChat, nullptr);
    ASSERT_EQ(v->pastChats.size(), 1u);
    EXPECT_EQ(v->pastChats.back(), chat);
    // The chat is closed with the time stamp of the waiting message; its wtm of 44 goes only to
    // waitStartTime.
    EXPECT_EQ(chat->endTime, tm);
    EXPECT_FALSE(v->joinedByInsert);
    EXPECT_TRUE(v->msgId.empty());
    EXPECT_EQ(v->nameShowType, 0);
    EXPECT_TRUE(v->nickName.empty());
    // The language of the first message stays, although the waiting message says en.
    EXPECT_EQ(v->language, "zh");
    // Unescaped once only, by the XML reader. ChaterInfo turns the same text into a plain
    // quotation mark.
    EXPECT_EQ(v->contact.name, "a&quot;b");
    EXPECT_EQ(v->waitStartTime, 44);
    EXPECT_EQ(events.Count(MSG_VISITOR_WAIT_FOR_CHATTING), 1u);
}

TEST_F(WebVisitorMessages, SiteInvitationRemovalAndWindowStatus) {
    Events events({MSG_ON_VISITING_WEB, MSG_ON_MY_INVITE_REFUSED, MSG_ON_VISITOR_DESTROYED});
    Deliver({WebMsg(803, "vid=\"b1\" vtp=\"0\""), WebMsg(803, "vid=\"b2\"")});
    Visitor* b1 = agent->VisitorMap.Find("b1");
    Visitor* b2 = agent->VisitorMap.Find("b2");
    ASSERT_TRUE(b1 && b2);
    EXPECT_EQ(b1->channelType, "web");
    EXPECT_EQ(events.Count(MSG_ON_VISITING_WEB), 2u);

    // Only b1 is invited, b2 keeps browsing. The refusals below thus meet an invited visitor, one
    // never invited and an id nobody has.
    agent->ChangeVisitorState(b1, VisitorState::Invited);
    Deliver({WebMsg(826, "vid=\"b1\""), WebMsg(826, "vid=\"b2\""), WebMsg(826, "vid=\"nobody\"")});
    EXPECT_EQ(b1->state, VisitorState::Browsing);
    EXPECT_EQ(b2->state, VisitorState::Browsing);
    // Each known visitor gives a notice, invited or not; the unknown id gives none.
    EXPECT_EQ(events.Count(MSG_ON_MY_INVITE_REFUSED), 2u);

    agent->ChangeVisitorState(b2, VisitorState::Ended);
    // Only the ended visitor b2 gives the destroyed notice; b1 is still browsing and is used again
    // below.
    Deliver({WebMsg(8011, "vid=\"b1\""), WebMsg(8011, "vid=\"b2\"")});
    ASSERT_EQ(events.Count(MSG_ON_VISITOR_DESTROYED), 1u);

    // Empties the list of pending grid updates, so that finding b1 in it afterwards is the work of
    // the next message alone.
    agent->GridUpdateList->Take();
    Deliver(WebMsg(8061, "vid=\"b1\" status=\"1\""));
    EXPECT_EQ(b1->windowStatus, "1");
    EXPECT_EQ(b1->windowStatusIcon, VisitorIconHtml(15));
    EXPECT_TRUE(agent->GridUpdateList->Contains("b1"));
    agent->GridUpdateList->Take();
    Deliver(WebMsg(8061, "vid=\"b1\" status=\"1\""));
    // An unchanged status asks for no redraw of the visitor's row.
    EXPECT_FALSE(agent->GridUpdateList->Contains("b1"));
    Deliver(WebMsg(8061, "vid=\"b1\""));
    // A message without the status attribute clears the status and its icon rather than keeping
    // the last ones.
    EXPECT_EQ(b1->windowStatus, "");
    EXPECT_EQ(b1->windowStatusIcon, "");

    // Browsing does not end a chat or the queue.
    Deliver(WebMsg(802, "vid=\"b1\" oid=\"12\" mid=\"m\""));
    // A browsing message for a visitor in a chat must leave both the state and the chat id alone.
    Deliver(WebMsg(803, "vid=\"b1\""));
    EXPECT_EQ(b1->state, VisitorState::Chatting);
    EXPECT_EQ(b1->msgId, "m");
}

}  // namespace
}  // namespace agenttest
