// The transcript pane on the stand-in's chat-record page, offscreen: what the page shows for the
// current visitor, live items and their send states, the page's clicks and right-clicks as the
// operator makes them, and what the page may not do.

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <QWebEngineView>

#include "ChatDisplayKit.h"
#include "Common/Constants.h"
#include "Component/Media/FileDownLoadManage.h"
#include "Frame/BrowserFrame/AppBridge.h"
#include "Frame/BrowserFrame/Loader/PageHostServices.h"
#include "Frame/DoubleClick.h"
#include "XvUpCommand/Chat/WithdrawMessage.h"
#include "model/ChatImgTag.h"
#include "runtime/Listener.h"
#include "ui/CommonUi.h"
#include "ui/MessageBoxAnswerer.h"
#include "ui/UnitCustomMessageBox.h"

namespace Quillmead::Vostrel {
namespace {

using chatdisplaytest::ChatDisplayWorld;

class ChatDisplayPage : public ChatDisplayWorld {
protected:
    // The page's point (CSS pixels) of an element, in the view's coordinates.
    QPoint PointOf(const QString& selector) {
        const QVariant r =
            Eval("(function(){var e=document.querySelector('" + selector +
                 "'); if(!e) return null; e.scrollIntoView({block:'center'});"
                 "var b=e.getBoundingClientRect(); return [b.left+b.width/2, b.top+b.height/2];})()");
        const QVariantList xy = r.toList();
        if (xy.size() != 2) return QPoint(-1, -1);
        return QPoint(static_cast<int>(xy[0].toDouble()), static_cast<int>(xy[1].toDouble()));
    }
    QWidget* ViewInput() {
        QWebEngineView* view = frame->chrmChatDisplay->ChromeWindow;
        return view->focusProxy() ? view->focusProxy() : view;
    }
    // A right-click on the element, as the operator makes it: the pane's menu once it shows.
    QMenu* RightClick(const QString& selector) {
        const QPoint at = PointOf(selector);
        EXPECT_GE(at.x(), 0) << selector.toStdString();
        return RightClickAt(at);
    }
    QMenu* RightClickAt(QPoint at) {
        QPointer<QMenu> before = frame->LastMenu();
        // The engine drops input that comes before the page's first frame reached the view: the
        // hand clicks once more when nothing answered, as an operator would.
        for (int attempt = 0; attempt < 2; ++attempt) {
            QTest::mouseClick(ViewInput(), Qt::RightButton, {}, at);
            if (WaitFor(
                    [&] {
                        return frame->LastMenu() && frame->LastMenu() != before &&
                               frame->LastMenu()->isVisible();
                    },
                    5000))
                break;
        }
        return frame->LastMenu() != before ? frame->LastMenu() : nullptr;
    }
    static QStringList Entries(QMenu* menu) {
        QStringList out;
        if (!menu) return out;
        for (QAction* a : menu->actions()) out << a->text() + (a->isEnabled() ? "" : " (disabled)");
        return out;
    }
    // A left click on the element. The engine drops input that comes before the page's first frame
    // reached the view: the hand clicks once more when the page saw no press, as an operator would.
    void LeftClick(const QString& selector) {
        const QPoint at = PointOf(selector);
        for (int attempt = 0; attempt < 3; ++attempt) {
            Eval(
                "window.testPressed = false; document.addEventListener('mousedown', "
                "function () { window.testPressed = true; }, {once: true, capture: true}); true");
            QTest::mouseClick(ViewInput(), Qt::LeftButton, {}, at);
            if (WaitFor([&] { return Eval("window.testPressed").toBool(); }, 2000)) return;
        }
    }
};

TEST_F(ChatDisplayPage, RendersTheCurrentVisitorByState) {
    Visitor* v = Chatting();
    Say(v->currentChat, ChatAuthor::Visitor, "m1", "hello <b>there</b>");
    Say(v->currentChat, ChatAuthor::Operator, "m2", "welcome", "12");
    ShowFrame();
    EXPECT_TRUE(WaitFor([&] { return Items() == 2; }));
    EXPECT_EQ(Eval("document.querySelector('.chatItem[data-id=\"m1\"] b').textContent").toString(), "there");
    EXPECT_EQ(Eval("document.querySelector('.chatItem[data-id=\"m2\"]').dataset.op").toString(), "my");
    EXPECT_EQ(Eval("window.chatRecordState.switches.canRevokeMsg").toBool(), false) << "no supRevoke";
    EXPECT_EQ(Eval("window.chatRecordState.fontSize").toString(), "12.307692527771");
    EXPECT_EQ(Eval("window.chatRecordState.operatorName").toString(), "Alice");

    struct Case {
        int state;
        bool hasChat;
        int items;
    } cases[] = {{VisitorState::Monitored, true, 2},
                 {VisitorState::ClosePending, false, 0},
                 {VisitorState::ChattingWithOther, true, 0},
                 {VisitorState::Ended, false, 1}};
    // An ended chat of the visitor for state 16: its end notice.
    auto* past = new VChatItems();
    past->mid = "old";
    past->SetVisitor(v);
    past->endTime = kNow;
    v->pastChats.push_back(past);
    VChatItems* current = v->currentChat;
    for (const auto& c : cases) {
        v->state = c.state;
        v->currentChat = c.hasChat ? current : nullptr;
        frame->UpdateVisitorChatDispalyImpl();
        EXPECT_TRUE(WaitFor([&] { return Items() == c.items; }, 5000))
            << "state " << c.state << ": " << Items();
    }
    v->currentChat = current;
}

TEST_F(ChatDisplayPage, LiveItemsArriveWithTheirSendStates) {
    Visitor* v = Chatting();
    ShowFrame();
    int acks = 0;
    std::string last;
    frame->OnPageRendered = [&](const std::string& detail) {
        ++acks;
        last = detail;
    };
    // Adding an item to the chat announces it (event 119).
    Say(v->currentChat, ChatAuthor::Visitor, "m1", "quote \" backslash \\ line\xE2\x80\xA8sep");
    ASSERT_TRUE(WaitFor([&] { return Items() == 1; }));
    EXPECT_EQ(
        Eval("document.querySelector('.chatItem[data-id=\"m1\"] .item-content').textContent").toString(),
        QString::fromUtf8("quote \" backslash \\ linesep"));
    EXPECT_TRUE(WaitFor([&] { return last.find("\"unreadable\":true") != std::string::npos; })) << last;
    // The operator's own message scrolls into view and is counted as read.
    Say(v->currentChat, ChatAuthor::Operator, "m2", "on its way", "12", SendStatus::Sending);
    ASSERT_TRUE(WaitFor([&] { return Items() == 2; }));
    EXPECT_NE(last.find("\"unreadable\":false"), std::string::npos) << last;
    EXPECT_EQ(Eval("document.querySelector('.chatItem[data-id=\"m2\"] .state').textContent").toString(),
              QString::fromUtf8("发送中"));
    // Failed, then resent.
    CMsgCenter::GetInstance()->SendMsg(
        MSG_ON_SEND_VISITOR_MSG_FAILED,
        std::make_shared<CNormalStringData>(MSG_ON_SEND_VISITOR_MSG_FAILED, "m2"));
    EXPECT_TRUE(WaitFor([&] {
        return Eval("document.querySelector('.chatItem[data-id=\"m2\"] .state').dataset.role").toString() ==
               "resend";
    }));
    CMsgCenter::GetInstance()->SendMsg(
        MSG_ON_SEND_VISITOR_MSG_SUCCESS,
        std::make_shared<CNormalStringData>(MSG_ON_SEND_VISITOR_MSG_SUCCESS, "m2"));
    EXPECT_TRUE(WaitFor([&] {
        return Eval("document.querySelector('.chatItem[data-id=\"m2\"] .state') === null").toBool();
    }));
    // Another visitor's item is not shown, but still counted for the unread badges.
    Visitor* other = AddVisitor("v2");
    OpenChat(other, agent->LoginOperator.get(), "mid-v2");
    Say(other->currentChat, ChatAuthor::Visitor, "o1", "elsewhere", "v2");
    agenttest::Events unread({MSG_ON_UN_READ_MSG_COUNT});
    Say(other->currentChat, ChatAuthor::Visitor, "o2", "elsewhere again", "v2");
    Pump(300);
    EXPECT_EQ(Items(), 2);
    EXPECT_EQ(unread.Count(MSG_ON_UN_READ_MSG_COUNT), 1u);
    EXPECT_GT(acks, 0);
}

TEST_F(ChatDisplayPage, HostileMarkupInEveryFieldRunsNothing) {
    Visitor* v = Chatting();
    const char* hostile[] = {"<img src=x onerror=\"window.pwned=1\">", "<script>window.pwned=2</script>",
                             "<a href=\"javascript:window.pwned=3\">x</a>", "\"});window.pwned=4;({\"",
                             "</script><script>window.pwned=5</script>"};
    int n = 0;
    for (const char* h : hostile) {
        SendInfo info;
        info.authorKind = ChatAuthor::Visitor;
        info.authorId = "v1";
        info.chatMsgId = "h" + std::to_string(n++);
        info.time = kNow;
        info.authorName = h;
        info.status = 1;
        v->currentChat->AddTextItem(info, h, "", "", "", "");
    }
    ShowFrame();
    ASSERT_TRUE(WaitFor([&] { return Items() == 5; }));
    LeftClick("a");
    Pump(300);
    EXPECT_EQ(Eval("window.pwned === undefined").toBool(), true);
    frame->OnWithdrawMessageSuccessImpl("v1", "\"});window.pwned=6;//", "t\\", "h1");
    Pump(200);
    EXPECT_EQ(Eval("window.pwned === undefined").toBool(), true);
}

TEST_F(ChatDisplayPage, HistoryLoadsOlderChatsAboveOnTheOperatorsClick) {
    Visitor* v = Chatting();
    v->hasMoreHistory = true;
    Say(v->currentChat, ChatAuthor::Visitor, "now1", "today");
    ShowFrame();
    ASSERT_TRUE(WaitFor([&] { return Items() == 1; }));
    EXPECT_EQ(Eval("document.getElementById('history').dataset.chatid").toString(), "mid-v1");
    LeftClick("#history");
    WaitFor([&] {
        for (const auto& r : service.RecordedRequests())
            if (r.cmd == 3044) return true;
        return false;
    });
    auto request = AwaitCommand(3044);
    ASSERT_TRUE(request) << "the history request did not reach the service";
    EXPECT_EQ(request->Param("msgid"), "mid-v1");
    // The reply's chats, as the agent files them, and the reply's event.
    for (const char* id : {"h-old", "h-new"}) {
        auto* chat = new VChatItems();
        chat->mid = id;
        chat->SetVisitor(v);
        Say(chat, ChatAuthor::Visitor, std::string("x-") + id, id);
        v->pastChats.push_back(chat);
    }
    v->hasMoreHistory = false;
    Listener().OnUpdateVisitorHistoryForChatDisplay("v1", "h-old");
    ASSERT_TRUE(WaitFor([&] { return Items() == 3; }))
        << Items() << " cursor " << frame->HistoryCursor("v1") << " past " << v->pastChats.size() << " state "
        << v->state;
    EXPECT_EQ(Eval("document.querySelector('#records .chatItem').dataset.id").toString(), "x-h-old");
    EXPECT_EQ(frame->HistoryCursor("v1"), "h-old");
    EXPECT_EQ(Eval("document.getElementById('history').className").toString(), "over");
}

TEST_F(ChatDisplayPage, WithdrawByTheMenuWithinTheLimit) {
    SetRights(false, {"103_8"});
    Visitor* v = Chatting();
    v->supRevoke = true;
    v->revokeLimitSeconds = 120;
    agent->WithdrawTimeLimit = 2;
    Say(v->currentChat, ChatAuthor::Operator, "mine", "take this back", "12", 1, kNow - 30'000);
    Say(v->currentChat, ChatAuthor::Operator, "late", "too late", "12", 1, kNow - 600'000);
    ShowFrame();
    ASSERT_TRUE(WaitFor([&] { return Items() == 2; }));
    QMenu* menu = RightClick(".chatItem[data-id=\"mine\"] .item-content");
    ASSERT_TRUE(menu);
    ASSERT_TRUE(Entries(menu).contains(QString::fromUtf8("撤回"))) << Entries(menu).join('|').toStdString();
    const size_t before = service.RecordedRequests().size();
    for (QAction* a : menu->actions())
        if (a->text() == QString::fromUtf8("撤回")) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
            break;
        }
    auto withdraw = AwaitCommand(3046, before);
    ASSERT_TRUE(withdraw) << "the withdraw did not reach the service";
    // The one sent 10 minutes ago is not offered.
    QMenu* late = RightClick(".chatItem[data-id=\"late\"] .item-content");
    ASSERT_TRUE(late);
    EXPECT_FALSE(Entries(late).contains(QString::fromUtf8("撤回"))) << Entries(late).join('|').toStdString();
    late->close();
    // The result marks the page and the model.
    CMsgCenter::GetInstance()->SendMsg(
        MSG_WITHDRAW_MSG_SUCCESS, std::make_shared<CWithdrawMessageSuccess>(MSG_WITHDRAW_MSG_SUCCESS, "v1",
                                                                            "Alice", "10:00:00", "mine"));
    EXPECT_TRUE(WaitFor([&] {
        return Eval("document.querySelector('.chatItem[data-id=\"mine\"]').className")
            .toString()
            .contains("withdrawn");
    }));
    EXPECT_TRUE(v->currentChat->items.front()->recalled);
}

TEST_F(ChatDisplayPage, MenuEntriesByWhatIsRightClicked) {
    SetSwitches({"144_3"});
    Visitor* v = Chatting();
    Say(v->currentChat, ChatAuthor::Visitor, "vm", "a visitor's question");
    ShowFrame();
    ASSERT_TRUE(WaitFor([&] { return Items() == 1; }));
    // The background: refresh only.
    const QPoint empty(20, frame->chrmChatDisplay->height() - 20);
    QMenu* background = RightClickAt(empty);
    ASSERT_TRUE(background);
    EXPECT_EQ(Entries(background), QStringList{QString::fromUtf8("刷新")});
    background->close();
    // A visitor's message while chatting: reply is offered.
    QMenu* message = RightClick(".chatItem[data-id=\"vm\"] .item-content");
    ASSERT_TRUE(message);
    EXPECT_TRUE(Entries(message).contains(QString::fromUtf8("回复")))
        << Entries(message).join('|').toStdString();
    agenttest::Events replies({MSG_ON_REPLY_MESSAGE});
    for (QAction* a : message->actions())
        if (a->text() == QString::fromUtf8("回复"))
            QTest::mouseClick(message, Qt::LeftButton, {}, message->actionGeometry(a).center());
    ASSERT_EQ(replies.Count(MSG_ON_REPLY_MESSAGE), 1u);
    auto reply = std::dynamic_pointer_cast<CNormalStringData>(replies.got.front());
    EXPECT_EQ(reply->m_strValue, "a visitor's question") << "the reply carries the message's text";
    // Selected text: copy first.
    Eval(
        "(function(){var r=document.createRange();r.selectNodeContents(document.querySelector('.chatItem "
        ".item-content'));var s=getSelection();s.removeAllRanges();s.addRange(r);})()");
    QMenu* selection = RightClick(".chatItem[data-id=\"vm\"] .item-content");
    ASSERT_TRUE(selection);
    EXPECT_EQ(Entries(selection).value(0), QString::fromUtf8("复制"));
    selection->close();
    // Developer tools only by the setting.
    AppConfig::GetGeneralConfig()->IsUseChromeDevTool = true;
    QMenu* tools = RightClickAt(empty);
    ASSERT_TRUE(tools);
    EXPECT_EQ(Entries(tools).value(Entries(tools).size() - 1), QString::fromUtf8("审查元素"));
    tools->close();
}

TEST_F(ChatDisplayPage, TheQuoteLinkQuotesTheMessageAsTextWhileQuotingIsAllowed) {
    Visitor* v = Chatting();
    v->supQuote = true;
    Say(v->currentChat, ChatAuthor::Visitor, "vq", "a &lt; b &amp; c");
    ShowFrame();
    ASSERT_TRUE(WaitFor([&] { return Items() == 1; }));
    const QString shown = QStringLiteral(
        "(function(){var q=document.querySelector('.chatItem[data-id=\"vq\"] .quote');"
        "return q?getComputedStyle(q).display:'none';})()");
    ASSERT_EQ(Eval(shown).toString(), "inline");
    agenttest::Events quotes({MSG_ID_213});
    LeftClick(".chatItem[data-id=\"vq\"] .quote");
    ASSERT_TRUE(WaitFor([&] { return quotes.Count(MSG_ID_213) == 1; }));
    EXPECT_TRUE(v->hasQuote);
    EXPECT_EQ(v->quote.msgId, "vq");
    EXPECT_EQ(v->quote.showText, "回复 Visitor：a < b & c") << "the panel is given the message's text";
    EXPECT_EQ(Eval("document.querySelector('.chatItem[data-id=\"vq\"]').innerText")
                  .toString()
                  .count(QString::fromUtf8("回复")),
              0)
        << "the link's caption is no part of the item's text";

    // A visitor whose channel does not quote: no link.
    v->supQuote = false;
    frame->UpdateVisitorChatDispalyImpl();
    ASSERT_TRUE(WaitFor([&] { return Items() == 1; }));
    EXPECT_TRUE(WaitFor([&] { return Eval(shown).toString() == "none"; }));
}

TEST_F(ChatDisplayPage, ClicksOpenOnlyWebAddressesAndDownloadedFiles) {
    Visitor* v = Chatting();
    (void)v;
    ShowFrame();
    std::vector<std::string> opened;
    SetBrowserOpener([&](const QUrl& url) {
        opened.push_back(url.toString().toStdString());
        return true;
    });
    // The process's manager with the hook the program's start-up gives every manager.
    std::vector<std::string> files;
    CFileDownLoadManage* downloads = CFileDownLoadManage::Instance();
    CFileDownLoadManage::SetProgramOnFileDownloaded([&](const std::string& p) { files.push_back(p); });
    QDir(QString::fromStdString(programDir.string())).mkpath("outside");
    const QString outside = QString::fromStdString(programDir.string()) + "/outside/run.sh";
    QFile(outside).open(QIODevice::WriteOnly);
    const std::string inFolder =
        downloads->TempDir().empty() ? std::string() : downloads->TempDir() + "/doc.pdf";
    if (!inFolder.empty()) {
        QDir().mkpath(QString::fromStdString(downloads->TempDir()));
        QFile(QString::fromStdString(inFolder)).open(QIODevice::WriteOnly);
    }
    struct Case {
        std::string report;
        size_t opened;
        size_t files;
    } cases[] = {
        {"download_click,https://files.example/a.pdf", 1, 0},
        {"download_click,file://" + outside.toStdString(), 0, 0},
        {"download_click,javascript:alert(1)", 0, 0},
        {"download_click,/etc/passwd", 0, 0},
        {"download_click,file:///etc/passwd", 0, 0},
    };
    for (const auto& c : cases) {
        opened.clear();
        files.clear();
        Eval("app.click(" + QString::fromStdString("\"" + EscapeJsString(c.report) + "\"") + ")");
        Pump(300);
        EXPECT_EQ(opened.size(), c.opened) << c.report;
        EXPECT_EQ(files.size(), c.files) << c.report;
    }
    if (!inFolder.empty()) {
        files.clear();
        Eval("app.click(" +
             QString::fromStdString("\"" + EscapeJsString("download_click,file://" + inFolder) + "\"") + ")");
        Pump(300);
        EXPECT_EQ(files.size(), 1u) << "a downloaded file opens";
    }
    CFileDownLoadManage::SetProgramOnFileDownloaded(nullptr);
    SetBrowserOpener(nullptr);
}

TEST_F(ChatDisplayPage, ResendAndVoiceClicksByVisitorState) {
    Visitor* v = Chatting();
    Say(v->currentChat, ChatAuthor::Operator, "f1", "did not go out", "12", SendStatus::Fail);
    Say(v->currentChat, ChatAuthor::Visitor, "v2", "still there?");
    ShowFrame();
    ASSERT_TRUE(WaitFor([&] { return Items() == 2; }));
    // Chatting: the failed message goes out again and moves to the end, sending.
    LeftClick(".chatItem[data-id=\"f1\"] .state");
    ASSERT_TRUE(WaitFor([&] {
        return Eval("document.querySelector('#records .chatItem:last-child').dataset.id").toString() == "f1";
    }));
    EXPECT_EQ(Items(), 2);
    EXPECT_EQ(v->currentChat->items.back()->chatMsgId, "f1");
    EXPECT_EQ(v->currentChat->items.back()->status, SendStatus::Sending);
    EXPECT_EQ(v->currentChat->items.back()->time, kNow);
    // Waiting for evaluation: a box says a resend is not possible, nothing moves.
    std::vector<std::string> boxes;
    MessageBoxAnswerer::Set([&](const std::string& text, int) {
        boxes.push_back(text);
        return 1;
    });
    frame->OnSendVisitorMsgFailedImpl("f1");
    ASSERT_TRUE(WaitFor([&] {
        return Eval("document.querySelector('.chatItem[data-id=\"f1\"] .state') !== null").toBool();
    }));
    v->state = VisitorState::Ended;
    LeftClick(".chatItem[data-id=\"f1\"] .state");
    EXPECT_TRUE(WaitFor([&] { return !boxes.empty(); }, 3000));
    EXPECT_EQ(boxes.front(), "对话已结束，不支持消息重发。");
    MessageBoxAnswerer::Set(nullptr);
}

// A message sent again goes to the end with a time no earlier than what it now follows, also when
// the service stamped a visitor's message past the client's reckoning of its clock.
TEST_F(ChatDisplayPage, AResentMessageIsStampedAfterWhatItFollows) {
    Visitor* v = Chatting();
    Say(v->currentChat, ChatAuthor::Operator, "f1", "did not go out", "12", SendStatus::Fail, kNow - 5000);
    Say(v->currentChat, ChatAuthor::Visitor, "v2", "still there?", "", SendStatus::Success, kNow + 2000);
    ShowFrame();
    ASSERT_TRUE(WaitFor([&] { return Items() == 2; }));
    LeftClick(".chatItem[data-id=\"f1\"] .state");
    ASSERT_TRUE(WaitFor([&] {
        return Eval("document.querySelector('#records .chatItem:last-child').dataset.id").toString() == "f1";
    }));
    ASSERT_EQ(v->currentChat->items.back()->chatMsgId, "f1");
    EXPECT_EQ(v->currentChat->items.back()->time, kNow + 2000);
}

TEST_F(ChatDisplayPage, AForeignFramesCallsAreRefused) {
    Visitor* v = Chatting();
    Say(v->currentChat, ChatAuthor::Operator, "m1", "mine", "12", SendStatus::Fail);
    ShowFrame();
    // A second loopback server is another origin, and another host as far as the session goes.
    testservice::TestService other;
    ASSERT_TRUE(other.Start());
    other.GetWorld().UpdateConfig(
        [](testservice::ServiceConfig& c) { c.pagesDir = VOSTREL_SOURCE_DIR "/testservice/pages"; });
    const int refusedBefore = frame->Bridge()->RefusedCount();
    agenttest::Events sent({MSG_SEND_CHAT_ASSIST_INFO, MSG_ON_ADD_V_CHAT_ITEM});
    const size_t requestsBefore = service.RecordedRequests().size();
    Eval("var f=document.createElement('iframe');f.src='" + QString::fromStdString(other.BaseUrl()) +
         "/pages/chatrecord/foreign-frame.html';document.body.appendChild(f);");
    EXPECT_TRUE(WaitFor([&] { return frame->Bridge()->RefusedCount() >= refusedBefore + 4; }, 8000))
        << frame->Bridge()->RefusedCount() - refusedBefore;
    Pump(300);
    EXPECT_EQ(sent.got.size(), 0u) << "nothing was sent or resent for the frame";
    EXPECT_FALSE(service.RecordedRequests().size() > requestsBefore &&
                 service.RecordedRequests().back().cmd == 3046);
    ASSERT_FALSE(other.RecordedRequests().empty()) << "the frame was never fetched";
    for (const auto& r : other.RecordedRequests())
        EXPECT_TRUE(r.sessionId.empty()) << "session cookie sent to " << r.path;
    other.Stop();
    // A frame of the service's own site counts no more than the page's own script would let it:
    // only the page itself acts.
    const int refusedMiddle = frame->Bridge()->RefusedCount();
    Eval("var g=document.createElement('iframe');g.src='" + QString::fromStdString(service.BaseUrl()) +
         "/pages/chatrecord/foreign-frame.html';document.body.appendChild(g);");
    EXPECT_TRUE(WaitFor([&] { return frame->Bridge()->RefusedCount() >= refusedMiddle + 4; }, 8000));
    Pump(300);
    EXPECT_EQ(sent.got.size(), 0u);
}

TEST_F(ChatDisplayPage, APageThatFailsOrNeverLoadsLeavesThePaneUsable) {
    Chatting();
    service.AddFault(testservice::FaultRule::Path("/chatClient/", testservice::FaultKind::HttpStatus));
    frame = std::make_unique<TVisitorChatDisplayFrame>();
    frame->resize(600, 400);
    frame->show();
    frame->LoadVisitorBrowserUrl();
    Pump(2500);
    EXPECT_EQ(frame->CountedLoads(), 0) << "a failed load runs none of the page's set-up";
    service.ClearFaults();
    auto slow = testservice::FaultRule::Path("/chatClient/", testservice::FaultKind::DelayOnly);
    slow.delayMs = 4000;
    service.AddFault(slow);
    frame->LoadVisitorBrowserUrl();
    Pump(800);
    EXPECT_EQ(frame->CountedLoads(), 0);
    // Calls while the page is away change nothing and stop nothing.
    frame->UpdateVisitorChatDispalyImpl();
    frame->OnSendVisitorMsgFailedImpl("m1");
    service.ClearFaults();
    frame->LoadVisitorBrowserUrl();
    EXPECT_TRUE(WaitFor([&] { return frame->CountedLoads() >= 1; }));
}

// A one-pixel PNG picture.
const char kPng[] =
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00\x01\x08"
    "\x02\x00\x00\x00\x90\x77\x53\xde\x00\x00\x00\x0c\x49\x44\x41\x54\x78\x9c\x63\xf8\xdf\xc0\x00\x00\x04"
    "\x01\x01\x80\xc5\x2a\x18\x5d\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82";

// The transcript's pictures are handed to the picture cache as the engine loads them; inline
// data pictures are not.
TEST_F(ChatDisplayPage, PicturesOfTheTranscriptGoToThePictureCache) {
    std::vector<std::string> inserted;
    GetPageHostServices().InsertPicture = [&](const std::string& url) { inserted.push_back(url); };
    service.GetWorld().Published().Put("/media/boots.png", std::string(kPng, sizeof kPng - 1));
    const std::string picture = service.BaseUrl() + "/media/boots.png";
    Visitor* v = Chatting();
    Say(v->currentChat, ChatAuthor::Visitor, "p1", "<img src=\"" + picture + "\">");
    Say(v->currentChat, ChatAuthor::Visitor, "p2", "<img src=\"data:image/png;base64,AAAA\">");
    ShowFrame();
    ASSERT_TRUE(WaitFor([&] { return Items() == 2; }));
    EXPECT_TRUE(WaitFor([&] { return !inserted.empty(); }, 10000));
    Pump(200);
    EXPECT_EQ(inserted, std::vector<std::string>{picture});
    // Once the pane is gone its page's pictures are nobody's.
    frame.reset();
    GetPageHostServices() = PageHostServices{};
}

// A click on a picture of the transcript, as the chat items carry it, asks for the preview of the
// chat's pictures at that picture.
TEST_F(ChatDisplayPage, AClickOnAPictureOpensThePreviewAtIt) {
    service.GetWorld().Published().Put("/media/shoe.png", std::string(kPng, sizeof kPng - 1));
    const std::string picture = service.BaseUrl() + "/media/shoe.png";
    std::vector<std::string> shown;
    auto& hooks = TVisitorChatDisplayFrame::GetHooks();
    auto kept = hooks.ShowPictures;
    hooks.ShowPictures = [&](const ChatPicList&, const std::string& url, const std::string&) {
        shown.push_back(url);
    };
    Visitor* v = Chatting();
    Say(v->currentChat, ChatAuthor::Visitor, "p1", BuildImgTag(picture, "7", "120,80", ""));
    ShowFrame();
    ASSERT_TRUE(WaitFor([&] { return Items() == 1; }));
    Pump(300);
    LeftClick("img");
    EXPECT_TRUE(WaitFor([&] { return !shown.empty(); }, 3000));
    EXPECT_EQ(shown, std::vector<std::string>{picture});
    hooks.ShowPictures = kept;
}

// Each acknowledgement of the page reports how many items the record holds: through a render, a
// live item, a deletion and an emptied record shown again; markup inside a message that looks
// like an item is no item.
TEST_F(ChatDisplayPage, AcknowledgementsCountTheRecordsItems) {
    Visitor* v = Chatting();
    Say(v->currentChat, ChatAuthor::Visitor, "m1", "see <div class=\"chatItem\" data-id=\"fake\">this</div>");
    Say(v->currentChat, ChatAuthor::Operator, "m2", "noted");
    std::vector<std::pair<std::string, int>> acks;  // call, total
    auto totalAfter = [&](const std::string& call) {
        for (auto it = acks.rbegin(); it != acks.rend(); ++it)
            if (it->first == call) return it->second;
        return -1;
    };
    ShowFrame();
    frame->OnPageRendered = [&](const std::string& detail) {
        const QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(detail)).object();
        acks.emplace_back(o.value("call").toString().toStdString(), o.value("total").toInt(-1));
    };
    frame->UpdateVisitorChatDispalyImpl();
    ASSERT_TRUE(WaitFor([&] { return totalAfter("render") != -1; }));
    EXPECT_EQ(totalAfter("emptyRecord"), 0);
    EXPECT_EQ(totalAfter("render"), 2);
    acks.clear();
    Say(v->currentChat, ChatAuthor::Visitor, "m3", "one more");
    ASSERT_TRUE(WaitFor([&] { return totalAfter("render") != -1; }));
    EXPECT_EQ(totalAfter("render"), 3);
    // Deleting an item counts it out once; an id the record lacks changes nothing.
    frame->DeleteMessage("m1");
    frame->DeleteMessage("m1");
    ASSERT_TRUE(WaitFor([&] { return acks.size() >= 3; }));
    EXPECT_EQ(totalAfter("deleteMessage"), 2);
    EXPECT_EQ(Eval("document.querySelectorAll('#records > .chatGroup > .chatItem').length").toInt(), 2);
    acks.clear();
    frame->UpdateVisitorChatDispalyImpl();
    ASSERT_TRUE(WaitFor([&] { return totalAfter("render") != -1; }));
    EXPECT_EQ(totalAfter("emptyRecord"), 0);
    EXPECT_EQ(totalAfter("render"), 3);
}

TEST_F(ChatDisplayPage, TenThousandItems) {
    Visitor* v = Chatting();
    for (int i = 0; i < 10000; ++i)
        Say(v->currentChat, i % 2 ? ChatAuthor::Operator : ChatAuthor::Visitor, "m" + std::to_string(i),
            "line " + std::to_string(i), i % 2 ? "12" : "v1");
    ShowFrame();
    EXPECT_TRUE(WaitFor([&] { return Items() == 10000; }, 60000)) << Items();
}

// A long chat shows its newest items at once and puts the older ones above them on later turns:
// a status change for the oldest item right after the render still lands, every item ends up in
// order, the view rests at the end, and items are spaced alike across the page's item groups.
TEST_F(ChatDisplayPage, ALongChatEndsUpWholeInOrderAtItsEnd) {
    Visitor* v = Chatting();
    constexpr int kCount = 300;
    for (int i = 0; i < kCount; ++i)
        Say(v->currentChat, ChatAuthor::Operator, "m" + std::to_string(i), "line " + std::to_string(i));
    ShowFrame();
    CMsgCenter::GetInstance()->SendMsg(
        MSG_ON_SEND_VISITOR_MSG_FAILED,
        std::make_shared<CNormalStringData>(MSG_ON_SEND_VISITOR_MSG_FAILED, "m0"));
    EXPECT_TRUE(WaitFor([&] {
        return Eval(
                   "(function(){var s=document.querySelector('.chatItem[data-id=\"m0\"] .state');"
                   "return s ? s.dataset.role : '';})()")
                   .toString() == "resend";
    }));
    ASSERT_TRUE(WaitFor([&] { return Items() == kCount; })) << Items();
    QStringList expected;
    for (int i = 0; i < kCount; ++i) expected << QString("m%1").arg(i);
    EXPECT_EQ(Eval("Array.prototype.map.call(document.querySelectorAll('#records .chatItem'),"
                   "function(n){return n.dataset.id;}).join(' ')")
                  .toString(),
              expected.join(' '));
    EXPECT_TRUE(WaitFor([&] {
        return Eval(
                   "Math.abs(window.scrollY + window.innerHeight - document.documentElement.scrollHeight) < "
                   "2")
            .toBool();
    })) << Eval("window.scrollY").toInt();
    // The gaps between neighbours, over the whole record: one value.
    const QVariantList gaps = Eval(
                                  "(function(){var n=document.querySelectorAll('#records .chatItem'),g={};"
                                  "for(var i=1;i<n.length;i++)g[Math.round(n[i].getBoundingClientRect().top-"
                                  "n[i-1].getBoundingClientRect().bottom)]=1;return Object.keys(g);})()")
                                  .toList();
    EXPECT_EQ(gaps.size(), 1) << QVariant(gaps).toStringList().join(',').toStdString();
    EXPECT_EQ(LayoutCheck::Check(frame.get()), QStringList());
    LayoutCheck::Grab(frame.get(), "transcript-long-chat-end");
}

TEST_F(ChatDisplayPage, TheStripShowsTheVisitorAndOpensOnlyWebLinks) {
    PointerKept pointer;
    Visitor* v = Chatting();
    v->keyword = "winter boots";
    v->pageTitle = "Boots";
    v->enterUrl = "javascript:alert(1)//http";
    ShowFrame();
    std::vector<std::string> opened;
    SetBrowserOpener([&](const QUrl& url) {
        opened.push_back(url.toString().toStdString());
        return true;
    });
    Listener().OnUpdateCurVisitorForVisitorInfo();
    QLineEdit* page = frame->mmoChatPage;
    const QPoint onText(6, page->height() / 2);
    // An entry address that merely contains "http" shows as a link but never opens.
    QTest::mouseMove(page, onText);
    QTest::mouseClick(page, Qt::LeftButton, {}, onText);
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(page->font().underline());
    v->enterUrl = "https://shop.example/boots?a=1&amp;b=2";
    Listener().OnUpdateCurVisitorForVisitorInfo();
    EXPECT_EQ(page->text().toStdString(), "Boots");
    // Past the end of the shown text the link is plain and a click opens nothing; on the text
    // it is underlined and opens the entry address, not the title shown.
    const QPoint pastEnd(page->width() - 4, page->height() / 2);
    QTest::mouseMove(page, pastEnd);
    QTest::mouseClick(page, Qt::LeftButton, {}, pastEnd);
    EXPECT_TRUE(opened.empty());
    QTest::mouseMove(page, onText);
    EXPECT_TRUE(page->font().underline());
    EXPECT_TRUE(page->styleSheet().contains("#0060FF"));
    EXPECT_EQ(page->cursor().shape(), Qt::PointingHandCursor);
    LayoutCheck::Grab(frame->stripPanel, "strip-link-hover");
    QTest::mouseClick(page, Qt::LeftButton, {}, onText);
    EXPECT_EQ(opened, std::vector<std::string>{"https://shop.example/boots?a=1&b=2"});
    QTest::mouseMove(page, pastEnd);
    EXPECT_FALSE(page->font().underline());
    EXPECT_TRUE(page->styleSheet().contains("#3E77D5"));
    // Leaving the edit drops the hover style.
    QTest::mouseMove(page, onText);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(page, &leave);
    EXPECT_FALSE(page->font().underline());
    EXPECT_TRUE(frame->pnl_CopyToast->isHidden());
    // The keyword is copied from its own menu once selected; nothing is offered without a
    // selection.
    Quillmead::Vostrel::Test::DoubleClick(frame->EditKeyWordData,
                                          QPoint(8, frame->EditKeyWordData->height() / 2));
    QTest::keyClick(frame->EditKeyWordData, Qt::Key_A, Qt::ControlModifier);
    ASSERT_TRUE(frame->EditKeyWordData->hasSelectedText());
    QPointer<QMenu> before = frame->LastMenu();
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(8, 8),
                                frame->EditKeyWordData->mapToGlobal(QPoint(8, 8)));
    QApplication::sendEvent(frame->EditKeyWordData, &menuEvent);
    ASSERT_TRUE(frame->LastMenu() && frame->LastMenu() != before);
    QMenu* menu = frame->LastMenu();
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions().front()->text(), QString::fromUtf8("复制"));
    (void)QTest::qWaitForWindowExposed(menu);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions().front()).center());
    EXPECT_EQ(QApplication::clipboard()->text(), "winter boots");
    SetBrowserOpener(nullptr);
}

// In a strip as narrow as the chat pane gets at 1.5x, under the program's style file (which
// frames and pads the strip's edits), the service duration still shows whole.
TEST_F(ChatDisplayPage, TheServiceDurationShowsWholeInANarrowStripLayout) {
    QFile qss(VOSTREL_SOURCE_DIR "/data/Windows10Ex.qss");
    ASSERT_TRUE(qss.open(QIODevice::ReadOnly));
    const QString before = qApp->styleSheet();
    qApp->setStyleSheet(QString::fromUtf8(qss.readAll()));
    Visitor* v = Chatting();
    ASSERT_TRUE(v->currentChat);
    v->currentChat->startTime = agent->GetServerTimestamp() - 3605 * 1000;
    ShowFrame(QSize(300, 300));
    Listener().OnUpdateCurVisitorForVisitorInfo();
    Pump(50);
    QLineEdit* shown = frame->EditServiceDurationData;
    ASSERT_TRUE(shown->text().startsWith("01:00:")) << shown->text().toStdString();
    QStyleOptionFrame opt;
    opt.initFrom(shown);
    opt.rect = shown->rect();
    opt.lineWidth =
        shown->hasFrame() ? shown->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, shown) : 0;
    opt.state |= QStyle::State_Sunken;
    const QRect contents = shown->style()->subElementRect(QStyle::SE_LineEditContents, &opt, shown);
    const QMargins text = shown->textMargins();
    // The edit's text starts 2 px inside its contents on either side.
    EXPECT_LE(shown->fontMetrics().horizontalAdvance(shown->text()),
              contents.width() - text.left() - text.right() - 4)
        << shown->text().toStdString() << " is cut in " << shown->width() << " px";
    EXPECT_EQ(shown->cursorPosition(), 0);
    EXPECT_TRUE(LayoutCheck::Check(frame->stripPanel).isEmpty());
    LayoutCheck::Grab(frame->stripPanel, "strip-service-duration-narrow");
    qApp->setStyleSheet(before);
}

// A corporate-messenger visitor's chat page is the address followed by the company in orange;
// both are the visitor's own texts and reach the label escaped. Its menu copies "address@company".
TEST_F(ChatDisplayPage, TheStripShowsACorporateVisitorsCompanyAndCopiesItLayout) {
    struct Case {
        const char* address;
        const char* company;
        const char* tooltip;
    };
    const Case cases[] = {
        {"https://work.example/desk", "Acme <b>Tools</b>", "https://work.example/desk@Acme <b>Tools</b>"},
        {"https://work.example/desk", "", "https://work.example/desk@"},
    };
    Visitor* v = Chatting();
    v->imTypeFlag = std::string(ImChannelTypes::WeCom);
    ShowFrame(QSize(720, 520));
    for (const Case& c : cases) {
        v->enterUrl = c.address;
        v->corporationName = c.company;
        Listener().OnUpdateCurVisitorForVisitorInfo();
        Pump(50);
        ASSERT_TRUE(frame->htmlChatPage->isVisible()) << c.company;
        EXPECT_FALSE(frame->mmoChatPage->isVisible());
        EXPECT_EQ(frame->htmlChatPage->toolTip(), QString::fromUtf8(c.tooltip).toHtmlEscaped());
        const QString markup = frame->htmlChatPage->text();
        EXPECT_TRUE(markup.contains("<FONT color=\"#FF8B02\">@")) << markup.toStdString();
        EXPECT_FALSE(markup.contains("<b>")) << markup.toStdString();
        const QStringList faults = LayoutCheck::Check(frame->stripPanel);
        EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
    }
    LayoutCheck::Grab(frame->stripPanel, "strip-corporate-visitor");
    v->corporationName = "Acme <b>Tools</b>";
    Listener().OnUpdateCurVisitorForVisitorInfo();
    QApplication::clipboard()->clear();
    QPointer<QMenu> before = frame->LastMenu();
    QTest::mouseClick(frame->htmlChatPage, Qt::RightButton, {}, QPoint(6, frame->htmlChatPage->height() / 2));
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(6, 6),
                                frame->htmlChatPage->mapToGlobal(QPoint(6, 6)));
    if (frame->LastMenu() == before) QApplication::sendEvent(frame->htmlChatPage, &menuEvent);
    ASSERT_TRUE(frame->LastMenu() && frame->LastMenu() != before);
    QMenu* menu = frame->LastMenu();
    ASSERT_EQ(menu->actions().size(), 1);
    (void)QTest::qWaitForWindowExposed(menu);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions().front()).center());
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "https://work.example/desk@Acme <b>Tools</b>");
    // A narrow strip elides the line and keeps the company's colour on what is left of it.
    frame->resize(330, 300);
    Pump(50);
    EXPECT_TRUE(frame->htmlChatPage->text().contains(QChar(0x2026)))
        << frame->htmlChatPage->text().toStdString();
    EXPECT_TRUE(LayoutCheck::Check(frame->stripPanel).isEmpty());
    LayoutCheck::Grab(frame->stripPanel, "strip-corporate-visitor-narrow");
    // Another visitor brings the plain edit back.
    v->imTypeFlag = std::string();
    v->enterUrl = "ftp://files.example/x";
    Listener().OnUpdateCurVisitorForVisitorInfo();
    EXPECT_FALSE(frame->htmlChatPage->isVisible());
    EXPECT_TRUE(frame->mmoChatPage->isVisible());
    EXPECT_TRUE(frame->mmoChatPage->styleSheet().contains("#454545"));
}

// The last column of the edit, in the strip's grab, that holds ink of its text (-1: none); the
// edit's top row is the ground.
int InkRight(QWidget* strip, const QWidget* edit) {
    const QImage grab = strip->grab().toImage();
    const qreal dpr = grab.devicePixelRatio();
    const QRect r(edit->mapTo(strip, QPoint(0, 0)) * dpr, edit->size() * dpr);
    const QColor ground = grab.pixelColor(r.left(), r.top());
    int right = -1;
    for (int x = r.left(); x <= r.right(); ++x)
        for (int y = r.top(); y <= r.bottom(); ++y) {
            const QColor c = grab.pixelColor(x, y);
            if (std::abs(c.red() - ground.red()) + std::abs(c.green() - ground.green()) +
                    std::abs(c.blue() - ground.blue()) >
                90)
                right = x;
        }
    return right < 0 ? -1 : static_cast<int>((right - r.left()) / dpr);
}

// The strip shows its four facts in one row where the pane is wide and in two where it is
// narrow, as high as its rows; a value longer than its room ends in an ellipsis, shows whole once
// clicked and keeps its whole text in the tooltip.
TEST_F(ChatDisplayPage, TheStripTakesOneRowWhereWideAndElidesLongValuesLayout) {
    QFile qss(VOSTREL_SOURCE_DIR "/data/Windows10Ex.qss");
    ASSERT_TRUE(qss.open(QIODevice::ReadOnly));
    const QString before = qApp->styleSheet();
    qApp->setStyleSheet(QString::fromUtf8(qss.readAll()));
    Visitor* v = Chatting();
    v->keyword = "winter boots";
    v->enterUrl = "https://shop.example/collections/winter/boots/leather-lined?size=42&colour=brown";
    const QString page = QString::fromStdString(v->enterUrl.str());
    const struct {
        int width;
        bool oneRow;
        const char* name;
    } cases[] = {{1100, true, "strip-one-row"}, {300, false, "strip-two-rows-narrow"}};
    ShowFrame(QSize(1100, 300));
    for (const auto& c : cases) {
        frame->resize(c.width, 300);
        Listener().OnUpdateCurVisitorForVisitorInfo();
        Pump(50);
        QWidget* strip = frame->stripPanel;
        EXPECT_EQ(frame->lblKeyWord->y() == frame->lblServiceDuration->y(), c.oneRow) << c.name;
        EXPECT_LE(strip->height(), (c.oneRow ? 1 : 2) * (frame->mmoChatPage->height() + 1) + 2) << c.name;
        QLineEdit* shown = frame->mmoChatPage;
        EXPECT_EQ(shown->text(), page) << c.name;
        EXPECT_LT(InkRight(strip, shown), shown->width() - 3)
            << c.name << ": the text runs to the edit's end in " << shown->width() << " px";
        EXPECT_EQ(shown->toolTip(), page);
        const QStringList faults = LayoutCheck::Check(strip);
        EXPECT_TRUE(faults.isEmpty()) << c.name << "\n" << faults.join('\n').toStdString();
        LayoutCheck::Grab(strip, c.name);
    }
    // A click gives the edit its own drawing, the whole text to select from; leaving it draws the
    // ellipsis again.
    QLineEdit* shown = frame->mmoChatPage;
    QTest::mouseClick(shown, Qt::LeftButton, {}, QPoint(4, shown->height() / 2));
    QTest::keyClick(shown, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(shown->selectedText(), page);
    frame->EditKeyWordData->setFocus(Qt::MouseFocusReason);
    EXPECT_LT(InkRight(frame->stripPanel, shown), shown->width() - 3);
    frame->EditKeyWordData->clearFocus();
    qApp->setStyleSheet(before);
}

TEST_F(ChatDisplayPage, TranscriptLayout) {
    Visitor* v = Chatting();
    v->referrer = "https://search.example/?q=boots";
    v->keyword = "winter boots";
    v->pageTitle = "Boots | Shop";
    v->enterUrl = "https://shop.example/boots";
    Say(v->currentChat, ChatAuthor::Visitor, "m1", "Do you have these in size 42?");
    Say(v->currentChat, ChatAuthor::Operator, "m2", "Yes, in black and brown.", "12");
    Say(v->currentChat, ChatAuthor::Operator, "m3", "Shall I reserve a pair?", "12", SendStatus::Fail);
    ShowFrame(QSize(640, 480));
    Listener().OnUpdateCurVisitorForVisitorInfo();
    ASSERT_TRUE(WaitFor([&] { return Items() == 3; }));
    Pump(300);
    EXPECT_EQ(frame->mmoChatPage->text().toStdString(), "Boots | Shop");
    const QStringList faults = LayoutCheck::Check(frame.get());
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
    EXPECT_FALSE(LayoutCheck::Grab(frame.get(), "transcript-chatting").isEmpty());
    frame->resize(420, 300);
    // The page lays itself out again for the new width.
    WaitFor([&] { return Eval("window.innerWidth").toInt() < 440; }, 5000);
    Pump(800);
    EXPECT_TRUE(LayoutCheck::Check(frame.get()).isEmpty())
        << LayoutCheck::Check(frame.get()).join('\n').toStdString();
    LayoutCheck::Grab(frame.get(), "transcript-narrow");
    agent->CurVisitor = nullptr;
    frame->UpdateVisitorChatDispalyImpl();
    Listener().OnUpdateCurVisitorForVisitorInfo();
    ASSERT_TRUE(WaitFor([&] { return Items() == 0; }));
    EXPECT_TRUE(LayoutCheck::Check(frame.get()).isEmpty());
    LayoutCheck::Grab(frame.get(), "transcript-empty");
}

}  // namespace
}  // namespace Quillmead::Vostrel
