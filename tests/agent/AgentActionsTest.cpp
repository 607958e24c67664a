// The operator actions the agent's state code relies on: the visitor-text wrap, the send
// bookkeeping of chat items, the assistant question, logout, the chat duration and the file
// announcements after an upload, against the stand-in service.

#include "AgentServiceWorld.h"
#include "Common/HtmlSanitizer.h"
#include "Common/config/AppConfig.h"
#include "Common/config/GeneralConfig.h"
#include "XvUpCommand/Knowledge/SendFileToFileServer.h"
#include "XvUpCommand/Knowledge/SendFileToVisitor.h"
#include "model/ChatItem.h"
#include "model/OChatItems.h"
#include "model/VisitorAgentHooks.h"
#include "runtime/MsgData.h"
#include "runtime/MsgId.h"

namespace agenttest {
namespace {

// A command that only reports its destruction: ownership checks of the bookkeeping.
struct CountedCommand : XvUpMessage {
    // The counter is borrowed, not owned, so it must outlive the command. Commands still held in a
    // resend record die with the agent, after the test body has returned, so a local of the test
    // would be gone by then.
    explicit CountedCommand(int* gone) : gone(gone) {}
    // The override compiles only because the base destructor is virtual, which is also what lets a
    // delete through an XvUpMessage pointer reach this count.
    ~CountedCommand() override { ++*gone; }
    int* gone;
};

// Every tag left in the text is an allow-listed one without event handlers.
bool OnlyAllowedMarkup(const std::string& html) {
    // The search resumes one character after the last '<', not after its '>', so a '<' inside a
    // tag is checked as a tag of its own. For "<b>bold</b>" the loop sees "b" and "/b", and both
    // give the name "b".
    for (size_t open = html.find('<'); open != std::string::npos; open = html.find('<', open + 1)) {
        const size_t close = html.find('>', open);
        // An opening bracket that never closes fails the check: plain text has to arrive escaped,
        // as "a &lt; b" does.
        if (close == std::string::npos) return false;
        std::string tag = html.substr(open + 1, close - open - 1);
        if (!tag.empty() && tag[0] == '/') tag.erase(0, 1);
        // The name ends at the first blank or slash, so "br/" gives "br"; with neither present the
        // whole tag is the name.
        const std::string name = tag.substr(0, tag.find_first_of(" /"));
        if (!HtmlSanitizer::IsAllowedTag(name)) return false;
        // This is a plain text match over the whole tag, so an attribute value with a word that
        // starts with "on" fails as well. The check is stricter than a parser would be.
        if (tag.find(" on") != std::string::npos) return false;
    }
    return true;
}

class AgentActionsTest : public AgentServiceWorld {
protected:
    void SetUp() override {
        AgentServiceWorld::SetUp();
        // The setting is reached through AppConfig and not through the fixture, so a value set by
        // one test could stay for the next. It is reset on both sides: here against what ran
        // earlier, in TearDown for what runs later.
        AppConfig::GetGeneralConfig()->IsCloseAssistantWithOutConfirm = false;
    }
    void TearDown() override {
        AppConfig::GetGeneralConfig()->IsCloseAssistantWithOutConfirm = false;
        AgentServiceWorld::TearDown();
    }
    // Counts destroyed commands; outlives the agent, which frees the kept ones in TearDown.
    int gone = 0;

    // The message id is the key by which SetMsgSendState and FindChatItemByMsgID find the item
    // later, so it has to be unique within a chat unless a test wants a clash.
    static SendInfo Own(const std::string& msgId) {
        SendInfo info;
        info.authorKind = 3;
        info.chatMsgId = msgId;
        return info;
    }
    ChatItem* AddItem(VChatItems* chat, const std::string& msgId) {
        return chat->AddTextItem(Own(msgId), "hi", "", "", "", "");
    }
    // Same helper for operator chats, whose AddTextItem takes one string less than the visitor
    // chat's.
    ChatItem* AddItem(OChatItems* chat, const std::string& msgId) {
        return chat->AddTextItem(Own(msgId), "hi", "", "", "");
    }
    // The chat belongs to the logged-in operator and gets the id "mid-" plus the visitor's id; the
    // file tests pass that same id back, such as "mid-v2".
    Visitor* ChattingVisitor(const std::string& id, const std::string& msgId) {
        Visitor* v = AddVisitor(id);
        OpenChat(v, agent->LoginOperator.get(), "mid-" + id);
        AddItem(v->currentChat, msgId);
        return v;
    }
    // Gives null both when the item has no record and when the record is of another type, so tests
    // assert on the result before they read its fields.
    static MsgResendRecord* Record(ChatItem* item) {
        return dynamic_cast<MsgResendRecord*>(item->resendRecord.get());
    }
    // The name holds a blank and an ampersand on purpose: sent unencoded, "a b&c.pdf" would break
    // into two parameters. The address is left to the caller because an empty one makes the
    // service refuse the file.
    static FileInfo StoredFile(const std::string& url) {
        FileInfo f;
        f.name = "a b&c.pdf";
        f.fileId = "F1";
        f.fileType = "4";
        f.size = 10;
        f.fileUrl = url;
        return f;
    }
};

TEST_F(AgentActionsTest, VisitorTextKeepsOnlyTheAllowListedMarkup) {
    // mustHave is a fragment rather than the full result, so the wrapper may put markup of its own
    // around the text.
    struct Case {
        std::string in;
        std::string mustHave;
    } cases[] = {
        {"<script>app.click('x')</script>", "&lt;script&gt;"},
        {"<img src=x onerror=\"app.click(1)\">", "<img"},
        {"<a href=\"javascript:app.click(1)\">x</a>", "x"},
        {"<iframe src=\"http://evil/\"></iframe>", "&lt;iframe"},
        {"<svg onload=alert(1)>", "&lt;svg"},
        {"\"><script>alert(1)</script>", "&lt;script&gt;"},
        {"<b>bold", "<b>bold</b>"},
        {"a < b & c", "a &lt; b &amp; c"},
        {"<div style=\"background:url(javascript:x)\">t</div>", "t"},
    };
    // The three checks complement each other. For the image with an onerror handler the fragment
    // "<img" shows that the tag was kept, the markup scan fails if the handler is still in it, and
    // the last check covers script addresses in links and styles.
    for (const Case& c : cases) {
        const std::string out = agent->WrapVisitorMsgToHtml(c.in);
        EXPECT_NE(out.find(c.mustHave), std::string::npos) << c.in << " -> " << out;
        EXPECT_TRUE(OnlyAllowedMarkup(out)) << c.in << " -> " << out;
        EXPECT_EQ(out.find("javascript:"), std::string::npos) << out;
    }
}

TEST_F(AgentActionsTest, SendStateFindsTheItemAndKeepsTheResendCommands) {
    Visitor* v = ChattingVisitor("v1", "M_1");
    ChatItem* item = v->currentChat->items.back().get();

    // Misses free what they were given.
    EXPECT_FALSE(agent->SetMsgSendState(nullptr, "M_1", nullptr, new CountedCommand(&gone), 304, 2));
    // The raw command belongs to the callee from the call on, even when it returns false; a caller
    // must not delete it after a miss.
    EXPECT_FALSE(agent->SetMsgSendState(v->currentChat, "", nullptr, new CountedCommand(&gone), 304, 2));
    EXPECT_FALSE(agent->SetMsgSendState(v->currentChat, "M_9", nullptr, new CountedCommand(&gone), 304, 2));
    // One for each miss: a null chat, an empty id and an unknown id.
    EXPECT_EQ(gone, 3);
    EXPECT_EQ(item->status, 0);

    // A failure keeps the copy; a second failure with the same code replaces it.
    ASSERT_TRUE(agent->SetMsgSendState(v->currentChat, "M_1", nullptr, new CountedCommand(&gone), 304, 2));
    ASSERT_TRUE(agent->SetMsgSendState(v->currentChat, "M_1", nullptr, new CountedCommand(&gone), 304, 2));
    // Three misses plus the first copy, which the second one pushed out. The second copy is still
    // alive in the record.
    EXPECT_EQ(gone, 4);
    ASSERT_NE(Record(item), nullptr);
    EXPECT_EQ(Record(item)->cmdCode, 304);
    EXPECT_EQ(item->status, 2);

    // Success (code 0) stores the state and leaves the record alone.
    ASSERT_TRUE(agent->SetMsgSendState(v->currentChat, "M_1", nullptr, nullptr, 0, 1));
    EXPECT_EQ(item->status, 1);
    ASSERT_NE(Record(item), nullptr);
    // The kept command survives a later success, so the status alone tells whether the item still
    // counts as failed.
    EXPECT_NE(Record(item)->msgCmd, nullptr);

    // Another code drops the kept message command; the new file command is kept.
    auto upload = std::make_unique<SendFileToFileServer>("/nonexistent", "8001", kSendVisitorPicture, "", "",
                                                         "M_1", "v1", "web");
    // release() gives the upload away in the same manner as the raw commands above; the unique_ptr
    // is empty afterwards.
    ASSERT_TRUE(agent->SetMsgSendState(v->currentChat, "M_1", upload.release(), nullptr, 3037, 3));
    // The copy kept under 304 goes as soon as the record changes to 3037. A record holds commands
    // for one code at a time, so msgCmd is null while fileCmd is set.
    EXPECT_EQ(gone, 5);
    EXPECT_EQ(Record(item)->cmdCode, 3037);
    EXPECT_EQ(Record(item)->msgCmd, nullptr);
    EXPECT_NE(Record(item)->fileCmd, nullptr);
    EXPECT_EQ(item->status, 3);

    // Operator chats have the same item list.
    OChatItems* opChat = agent->GetOpChatItems(OpChatID{1, "13"});
    ChatItem* opItem = AddItem(opChat, "M_2");
    ASSERT_TRUE(agent->SetMsgSendState(opChat, "M_2", nullptr, new CountedCommand(&gone), 305, 2));
    EXPECT_EQ(opItem->status, 2);
    EXPECT_EQ(Record(opItem)->cmdCode, 305);
}

TEST_F(AgentActionsTest, ItemByMessageIdPrefersTheCurrentChat) {
    Visitor* v = ChattingVisitor("v1", "M_1");
    // M_1 is put into both chats so that the order of the search shows: the current chat has to
    // win. M_old exists only in the past chat and proves that the search goes on there.
    auto* past = new VChatItems();
    AddItem(past, "M_1");
    AddItem(past, "M_old");
    v->pastChats.push_back(past);
    EXPECT_EQ(agent->FindChatItemByMsgID(v, "M_1"), v->currentChat->items.back().get());
    EXPECT_EQ(agent->FindChatItemByMsgID(v, "M_old"), past->items.back().get());
    // An unknown id, an empty id and a null visitor all end in null, never in some other item.
    EXPECT_EQ(agent->FindChatItemByMsgID(v, "M_x"), nullptr);
    EXPECT_EQ(agent->FindChatItemByMsgID(v, ""), nullptr);
    EXPECT_EQ(agent->FindChatItemByMsgID(nullptr, "M_1"), nullptr);
}

TEST_F(AgentActionsTest, AssistantQuestionAnswers) {
    // slot tells whether a message box handler is installed, answer is what it returns. allowed is
    // expected both as the return value and as the visitor's flag, silenced is the expected state
    // of the general setting afterwards.
    struct Case {
        const char* name;
        bool slot;
        int answer;
        bool allowed;
        bool silenced;
    } cases[] = {
        {"confirm", true, BusinessAgent::kBoxResultYes, true, false},
        {"confirm, do not ask again", true, BusinessAgent::kBoxResultYes | BusinessAgent::kBoxDontRemindFlag,
         true, true},
        {"cancel", true, BusinessAgent::kBoxResultNo, false, false},
        {"title bar", true, BusinessAgent::kBoxResultClosed, false, false},
        {"no box to ask in", false, 0, false, false},
    };
    // Each case gets a visitor of its own, because a confirmed one keeps its flag and would not be
    // asked in the next case.
    int n = 0;
    for (const Case& c : cases) {
        // The "do not ask again" case switches this on; without the reset the cases after it would
        // be allowed without any question.
        AppConfig::GetGeneralConfig()->IsCloseAssistantWithOutConfirm = false;
        Visitor* v = AddVisitor("va" + std::to_string(++n));
        std::vector<int> kinds;
        // The handler of the previous round refers to that round's locals, which are gone by now.
        // Clearing it also sets up the case with no box, where the answer has to be no.
        agent->ShowMessageBox = nullptr;
        if (c.slot)
            agent->ShowMessageBox = [&](const std::string&, const std::string&, int kind) {
                kinds.push_back(kind);
                return c.answer;
            };
        EXPECT_EQ(agent->ConfirmWhetherToCloseAssistant(v->id, 0), c.allowed) << c.name;
        EXPECT_EQ(v->assistantCloseConfirmed, c.allowed) << c.name;
        EXPECT_EQ(AppConfig::GetGeneralConfig()->IsCloseAssistantWithOutConfirm, c.silenced) << c.name;
        if (c.slot) {
            EXPECT_EQ(kinds, std::vector<int>{BusinessAgent::kBoxAssistantSend}) << c.name;
        }
        // A confirmed visitor is not asked again.
        if (c.allowed) {
            // Emptied first, so that a box shown by the second call alone would be seen.
            kinds.clear();
            EXPECT_TRUE(agent->ConfirmWhetherToCloseAssistant(v->id, 0));
            EXPECT_TRUE(kinds.empty()) << c.name;
        }
    }
    // The last handler captured variables of the finished loop, so it is dropped before the calls
    // below.
    agent->ShowMessageBox = nullptr;
    AppConfig::GetGeneralConfig()->IsCloseAssistantWithOutConfirm = false;
    EXPECT_FALSE(agent->ConfirmWhetherToCloseAssistant("nobody", 0));
    // With the setting on, the answer is yes even for a visitor that does not exist and with no
    // box to ask in.
    AppConfig::GetGeneralConfig()->IsCloseAssistantWithOutConfirm = true;
    EXPECT_TRUE(agent->ConfirmWhetherToCloseAssistant("nobody", 0));
}

TEST_F(AgentActionsTest, CloseAssistantAsksInCloseModeAndSendsOnlyAfterYes) {
    Visitor* v = AddVisitor("v7", "wx");
    v->iaState = 2;
    // Captured by reference, so the test changes the reply from no to yes without installing a new
    // handler.
    int answer = BusinessAgent::kBoxResultNo;
    std::vector<int> kinds;
    agent->ShowMessageBox = [&](const std::string&, const std::string&, int kind) {
        kinds.push_back(kind);
        return answer;
    };
    size_t before = service.RequestCount();
    agent->CloseAssistant("v7", "wx");
    // The condition is never true, so the loop runs for the full 200 ms. That gives a command sent
    // by mistake the time to show up before the list is searched.
    loop.RunUntil([] { return false; }, 200ms);
    // Only requests recorded after the call are looked at; earlier traffic of the login does not
    // matter.
    for (size_t i = before; i < service.RecordedRequests().size(); ++i)
        EXPECT_NE(service.RecordedRequests()[i].cmd, 3087);
    EXPECT_EQ(v->iaState, 2);

    answer = BusinessAgent::kBoxResultYes;
    before = service.RequestCount();
    agent->CloseAssistant("v7", "wx");
    auto sent = AwaitCommand(3087, before);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->Param("vid"), "v7");
    EXPECT_EQ(sent->Param("channelType"), "wx");
    EXPECT_EQ(sent->Param("flag"), "0");
    EXPECT_EQ(v->iaState, 0);
    // Two calls, two questions: the refusal was not remembered as an answer. Both boxes are of the
    // closing kind, not the one that ConfirmWhetherToCloseAssistant shows when called with 0.
    EXPECT_EQ(kinds,
              (std::vector<int>{BusinessAgent::kBoxAssistantClose, BusinessAgent::kBoxAssistantClose}));
}

TEST_F(AgentActionsTest, FileToVisitorStoresTheReceiptStateOrAResendCopy) {
    Visitor* v = ChattingVisitor("v2", "M_ok");
    AddItem(v->currentChat, "M_bad");
    std::vector<std::string> boxes;
    agent->ShowMessageBox = [&](const std::string& text, const std::string&, int) {
        boxes.push_back(text);
        return 1;
    };
    // Set up before the first send, so that the counts below cover both files.
    Events events(
        {MSG_SEND_MEDIA_RECEIPT_RST, MSG_ON_SEND_VISITOR_MSG_SUCCESS, MSG_ON_SEND_VISITOR_MSG_FAILED});

    size_t before = service.RequestCount();
    agent->ActionSendFileToVisitor(StoredFile("http://files/x?a=1&b=2"), "v2", "web", "M_ok", "mid-v2");
    auto sent = AwaitCommand(3066, before);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->Param("fna"), "a b&c.pdf");
    EXPECT_EQ(sent->Param("fileUrl"), "http://files/x?a=1&b=2");
    EXPECT_EQ(sent->Param("visitorID"), "v2");
    EXPECT_FALSE(sent->HasParam("b"));  // the address stayed inside its own value
    EXPECT_EQ(v->currentChat->items[0]->status, 1);
    EXPECT_EQ(events.Count(MSG_SEND_MEDIA_RECEIPT_RST), 1u);
    EXPECT_EQ(events.Count(MSG_ON_SEND_VISITOR_MSG_SUCCESS), 1u);

    before = service.RequestCount();
    // The empty address is the only difference from the first file and is what the service
    // refuses.
    agent->ActionSendFileToVisitor(StoredFile(""), "v2", "web", "M_bad", "mid-v2");
    ASSERT_TRUE(AwaitCommand(3066, before));
    ChatItem* bad = v->currentChat->items[1].get();
    // A refused file ends at 3, where the accepted one ended at 1.
    EXPECT_EQ(bad->status, 3);
    ASSERT_NE(Record(bad), nullptr);
    EXPECT_EQ(Record(bad)->cmdCode, 3066);
    // The cast shows that the record holds a complete command of the same type, with the message
    // id that leads a resend back to this item.
    auto* copy = dynamic_cast<SendFileToVisitor*>(Record(bad)->msgCmd.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->chatMsgId, "M_bad");
    EXPECT_EQ(events.Count(MSG_ON_SEND_VISITOR_MSG_FAILED), 1u);
    // The service's own error text reaches the operator, and only once: the successful send showed
    // no box.
    EXPECT_EQ(boxes, std::vector<std::string>{"fileUrl is required"});
}

TEST_F(AgentActionsTest, FileToOperatorChatAndCommonFileReportTheirOutcome) {
    // The two parts of the chat id come back in the request as totype "2" and toId "g1".
    OChatItems* group = agent->GetOpChatItems(OpChatID{2, "g1"});
    AddItem(group, "M_g");
    size_t before = service.RequestCount();
    agent->ActionSendFileToOperator(StoredFile("http://files/y"), 2, "g1", "M_g");
    auto sent = AwaitCommand(3067, before);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->Param("totype"), "2");
    EXPECT_EQ(sent->Param("toId"), "g1");
    // StoredFile sets no media time, and the parameter is then left out instead of being sent
    // empty. The same holds for imageId of the common file below.
    EXPECT_FALSE(sent->HasParam("mediaTime"));
    EXPECT_EQ(group->items.back()->status, 1);

    std::vector<int> results;
    EventSubscription listenSendCommonFileDone =
        agent->OnSendCommonFileDone.Subscribe([&](int r) { results.push_back(r); });
    before = service.RequestCount();
    agent->ActionSendCommonFile(StoredFile("http://files/z"));
    sent = AwaitCommand(3068, before);
    ASSERT_TRUE(sent);
    EXPECT_FALSE(sent->HasParam("imageId"));
    before = service.RequestCount();
    agent->ActionSendCommonFile(StoredFile(""));
    ASSERT_TRUE(AwaitCommand(3068, before));
    // The first file was awaited before the second was sent, so the order is fixed: 1 for the
    // stored address, 0 for the empty one.
    EXPECT_EQ(results, (std::vector<int>{1, 0}));
}

TEST_F(AgentActionsTest, LogoutClearsTheSlotsAndReportsTheOutcome) {
    bool fired = false;
    EventSubscription listenConnectionStatusChanged =
        agent->OnConnectionStatusChanged.Subscribe([&](bool) { fired = true; });
    Events events({MSG_ON_CUR_OPERATOR_STATUS_CHANGED, MSG_ON_OPERATOR_ME_LOGOUT});
    const size_t before = service.RequestCount();
    agent->ActionLogout();
    // Checked before the loop runs again: the subscribers are dropped within ActionLogout itself
    // and not when the answer arrives. That is why fired is still false after the logout command.
    EXPECT_FALSE(agent->OnConnectionStatusChanged);
    ASSERT_TRUE(AwaitCommand(302, before));
    EXPECT_FALSE(fired);
    EXPECT_EQ(events.Count(MSG_ON_CUR_OPERATOR_STATUS_CHANGED), 1u);
    ASSERT_EQ(events.Count(MSG_ON_OPERATOR_ME_LOGOUT), 1u);
    // Relies on the logout event being the last one collected; another event after it would make
    // the cast fail.
    auto* done = dynamic_cast<CNormalData*>(events.got.back().get());
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->m_nValue, 1);
}

TEST_F(AgentActionsTest, ChatDurationByOwnershipAndForLeftVisitors) {
    // All times are milliseconds on the server's clock. A running chat that began at now - 65'000
    // may age by up to 999 ms during the test and still show 00:01:05.
    const int64_t now = agent->GetServerTimestamp();
    Operator other("99");
    // A start of 0 means that no chat is opened, an end of -1 that the chat is still running. The
    // ended one lasts 600'000 - 535'000 = 65'000 ms, the past ones 1'065'000 - 1'000'000, which is
    // the same 65 seconds.
    struct Case {
        const char* name;
        bool mine;
        int64_t start;
        int64_t end;
        int state;
        bool pastOnly;
        std::string shown;
    } cases[] = {
        {"my running chat", true, now - 65'000, -1, 2, false, "00:01:05"},
        {"another's ended chat", false, now - 600'000, now - 535'000, 3, false, "00:01:05"},
        {"left, last past chat", false, 1'000'000, 1'065'000, 16, true, "00:01:05"},
        {"past chat but still browsing", false, 1'000'000, 1'065'000, 0, true, ""},
        {"no chat", false, 0, 0, 0, false, ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        Visitor* v = AddVisitor("vd" + std::to_string(++n));
        v->state = c.state;
        if (c.start != 0) {
            VChatItems* chat = OpenChat(v, c.mine ? agent->LoginOperator.get() : &other, "mid");
            chat->startTime = c.start;
            chat->endTime = c.end;
            // Turns the open chat into a past one: no current chat is left, and lastChatId names
            // the id it was opened with. State 16 then shows its duration, while state 0 shows
            // nothing for the same chat.
            if (c.pastOnly) {
                v->currentChat = nullptr;
                v->pastChats.push_back(chat);
                v->lastChatId = "mid";
            }
        }
        EXPECT_EQ(agent->GetChatDuration(v), c.shown) << c.name;
        EXPECT_EQ(AgentGetChatDuration(v), c.shown) << c.name << " (through the model's hook)";
        if (!c.shown.empty()) {
            // The call also stores the duration on the visitor, in milliseconds, hence the
            // division before comparing.
            EXPECT_EQ(v->chatDuration / 1000, 65) << c.name;
        }
    }
    EXPECT_EQ(agent->GetChatDuration(nullptr), "");
}

}  // namespace
}  // namespace agenttest
