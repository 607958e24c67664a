// The evaluation windows with the stand-in's chat-record page, offscreen: what the page shows
// for the chat on show and what the window asked of it, the history link the operator clicks,
// older history arriving from the stand-in on top, a reply for a chat no longer on show, a page
// that fails to load, the work-order window's tabs and source fields, and what the log keeps.

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QWebEngineView>
#include <optional>

#include "AgentCommandsHistory.h"
#include "CRM/CRMManager.h"
#include "CRM/CRMManagerTestAccess.h"
#include "CRM/Subject.h"
#include "Component/Media/FileDownLoadManage.h"
#include "Controls/ElidedLineEdit.h"
#include "Controls/TCPageControl.h"
#include "Controls/TCPageTab.h"
#include "Controls/TCTabSheet.h"
#include "FaultRule.h"
#include "Frame/BrowserFrame/AppBridge.h"
#include "Frame/BrowserFrame/UnitChromiumWindowFrame.h"
#include "Frame/Evaluation/ChatEvaluateFormTestAccess.h"
#include "Frame/Evaluation/UnitChatEvaluateForm.h"
#include "Frame/MainFrame/MainFrameWorld.h"
#include "Frame/SidePanel/UnitVisitorNameCardFrame.h"
#include "Frame/SidePanel/UnitWorkSheetFrame.h"
#include "Frame/VisitorChat/ChatDisplayKit.h"
#include "Frame/VisitorChat/UnitVisitorChatDisplayFrame.h"
#include "LogCapture.h"
#include "SliceWait.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "model/WaitForEvalue.h"
#include "ui/CommonUi.h"
#include "ui/MessageBoxAnswerer.h"
#include "ui/UnitCustomMessageBox.h"

namespace mainframetest {
namespace {

class EvaluationRecordTest : public MainFrameWorld {
protected:
    void SetUp() override {
        Quillmead::Vostrel::chatdisplaytest::App();
        pointer.emplace();
        MainFrameWorld::SetUp();
        service.GetWorld().UpdateConfig(
            [](testservice::ServiceConfig& c) { c.pagesDir = VOSTREL_SOURCE_DIR "/testservice/pages"; });
        CRMManagerTestAccess::Reset();
        TCRMManager::GetInstance()->m_CompanySubjectXml = "<content/>";
        MessageBoxAnswerer::Set([](const std::string&, int) { return 1; });
        ownerWidget = std::make_unique<QWidget>();
        ownerWidget->resize(300, 200);
        ownerWidget->show();
    }
    void TearDown() override {
        form.reset();
        ownerWidget.reset();
        Pump(50);
        pointer.reset();
        MessageBoxAnswerer::Set(nullptr);
        CRMManagerTestAccess::Reset();
        MainFrameWorld::TearDown();
    }

    bool WaitFor(const std::function<bool()>& condition, int ms = 15000) {
        return Quillmead::Vostrel::Test::WaitUntil(
            [&] {
                loop.ProcessPending();
                return condition();
            },
            ms);
    }
    void Pump(int ms) {
        (void)Quillmead::Vostrel::Test::WaitUntil(
            [&] {
                loop.ProcessPending();
                return false;
            },
            ms);
    }
    QVariant Eval(const QString& script) {
        auto answer = std::make_shared<std::pair<bool, QVariant>>(false, QVariant());
        form->chromeChat->chromium()->runJavaScript(script, [answer](const QVariant& v) {
            answer->first = true;
            answer->second = v;
        });
        (void)Quillmead::Vostrel::Test::WaitUntil(
            [&] {
                loop.ProcessPending();
                return answer->first;
            },
            5000);
        return answer->second;
    }
    // What the window asked of the page, in order.
    QStringList Calls() { return Eval("(window.chatRecordCalls || []).slice()").toStringList(); }
    QString ShownIds() {
        return Eval(
                   "Array.prototype.map.call(document.querySelectorAll('#records .chatItem'),"
                   "function(n){return n.dataset.id;}).join(' ')")
            .toString();
    }
    // The page's calls after the record last began again (emptyRecord).
    QStringList CallsOfLastRecord() {
        QStringList all = Calls();
        int from = -1;
        for (int i = 0; i < all.size(); ++i)
            if (all[i].startsWith("emptyRecord")) from = i;
        return from < 0 ? QStringList() : all.mid(from);
    }

    // A visitor with past chats (oldest first), one message each: "<mid>-m" saying `words`.
    Visitor* WithChats(const std::string& id, const std::vector<std::string>& mids,
                       const std::string& words = "", const std::string& channel = "web") {
        Visitor* v = AddVisitor(id, channel);
        v->contact.name = "Visitor " + id;
        for (const std::string& mid : mids) {
            auto* chat = new VChatItems();
            chat->mid = mid;
            chat->SetVisitor(v);
            SendInfo info;
            info.authorKind = ChatAuthor::Visitor;
            info.authorId = id;
            info.chatMsgId = mid + "-m";
            info.time = kNow;
            info.status = 1;
            info.authorName = "Visitor";
            chat->AddTextItem(info, words.empty() ? "words of " + mid : words, "", "", "", "");
            v->pastChats.push_back(chat);
        }
        return v;
    }
    TWaitForEvalue* Waiting(const std::string& vid, const std::string& chatId) {
        return agent->WaitForEvalueList->AddWaitForEvalue(vid, chatId, "ck-" + vid, vid, "", 0, "", "", "",
                                                          "web", 0, "", "");
    }
    void Open(int type, TWaitForEvalue* entry, const std::string& workOrderChat = "") {
        form = std::make_unique<TChatEvaluateForm>(nullptr, type);
        if (type == 0)
            form->ShowDialog(entry, ownerWidget.get());
        else
            form->ShowDialog(workOrderChat, ownerWidget.get());
    }
    // The page has loaded and the chat on show has reached it.
    bool Rendered(const QString& ids) {
        return WaitFor([&] { return form->PageReady() && ShownIds() == ids; });
    }
    QWidget* ViewInput() {
        QWebEngineView* view = form->chromeChat->ChromeWindow;
        return view->focusProxy() ? view->focusProxy() : view;
    }
    QPoint PointOf(const QString& selector) {
        const QVariantList xy = Eval("(function(){var e=document.querySelector('" + selector +
                                     "'); if(!e) return null; var b=e.getBoundingClientRect(); return "
                                     "[b.left+b.width/2, b.top+b.height/2];})()")
                                    .toList();
        if (xy.size() != 2) return QPoint(-1, -1);
        return QPoint(static_cast<int>(xy[0].toDouble()), static_cast<int>(xy[1].toDouble()));
    }

    // A click on the element as the operator makes it: the pointer comes to it, then clicks.
    void ClickInPage(const QString& selector) {
        const QPoint at = PointOf(selector);
        ASSERT_GE(at.x(), 0) << selector.toStdString();
        QTest::mouseMove(ViewInput(), at);
        Pump(200);
        QTest::mouseClick(ViewInput(), Qt::LeftButton, {}, at);
    }

    // A right-click on the element as the operator makes it: the window's menu once it shows.
    QMenu* RightClick(const QString& selector) {
        const QPoint at = PointOf(selector);
        EXPECT_GE(at.x(), 0) << selector.toStdString();
        QPointer<QMenu> before = form->LastMenu();
        QTest::mouseMove(ViewInput(), at);
        Pump(200);
        QTest::mouseClick(ViewInput(), Qt::RightButton, {}, at);
        WaitFor(
            [&] { return form->LastMenu() && form->LastMenu() != before && form->LastMenu()->isVisible(); },
            5000);
        return form->LastMenu() != before ? form->LastMenu() : nullptr;
    }
    // The pointer moving over a field (the event the window system hands it).
    static void PointerTo(QWidget* w, QPoint at) {
        QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &move);
    }
    static QStringList Entries(QMenu* menu) {
        QStringList out;
        if (menu)
            for (QAction* a : menu->actions()) out << a->text();
        return out;
    }
    bool Seen(const std::string& what, const std::string& key, const std::string& value) {
        return WaitFor([&] {
            for (const auto& r : service.RecordedRequests())
                if (r.path == "/sidepanel/seen" && r.Param("what") == what && r.Param(key) == value)
                    return true;
            return false;
        });
    }

    std::unique_ptr<QWidget> ownerWidget;
    std::unique_ptr<TChatEvaluateForm> form;
    // The tests click and right-click the record; the pointer goes back after the form is gone.
    std::optional<PointerKept> pointer;
};

TEST_F(EvaluationRecordTest, FirstDisplayShowsTheChatAndTheHistoryLinkBringsOlderChatsOnTop) {
    WithChats("va", {"c2", "c3"});
    testservice::HistoryRecord older;
    older.text = "older words";
    older.chatMsgId = "c1-m";
    older.tm = kNow / 1000 - 3600;
    testservice::AgentHistoryStore::Instance().Set("va",
                                                   {testservice::HistoryChat{"c1", "12", "Alice", {older}}});
    Open(0, Waiting("va", "c3"));
    ASSERT_TRUE(Rendered("c3-m")) << ShownIds().toStdString();
    // What the window asked for the first display, in its order.
    const QStringList first = CallsOfLastRecord();
    ASSERT_GE(first.size(), 4) << first.join('\n').toStdString();
    EXPECT_EQ(first[0], "emptyRecord []");
    EXPECT_TRUE(first[1].startsWith("render ")) << first[1].toStdString();
    EXPECT_TRUE(first[1].contains("\"reload\":true")) << first[1].toStdString();
    EXPECT_TRUE(first[1].contains("\"scene\":\"realTime\"")) << first[1].toStdString();
    EXPECT_EQ(first[2], "renderViewHistory [\"c3\",0]");
    EXPECT_EQ(first[3], "isNeedShowMsgReaded [false]");
    EXPECT_EQ(Eval("document.getElementById('history').dataset.chatid").toString(), "c3");

    // The operator clicks the history link: the stand-in is asked for what came before c3.
    ASSERT_TRUE(WaitFor([&] { return PointOf("#history").x() >= 0; }));
    ClickInPage("#history");
    // The click is taken on a later turn of the window system's loop.
    ASSERT_TRUE(WaitFor([&] {
        for (const auto& r : service.RecordedRequests())
            if (r.cmd == 3044) return true;
        return false;
    }));
    auto asked = AwaitCommand(3044);
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->Param("msgid"), "c3");
    EXPECT_EQ(asked->Param("visitorid"), "va");
    // The older chats go on top, the record keeps what it showed, and history ends there.
    EXPECT_TRUE(WaitFor([&] { return ShownIds() == "c1-m c2-m c3-m"; })) << ShownIds().toStdString();
    const QStringList all = Calls();
    ASSERT_GE(all.size(), 4);
    const QStringList append = all.mid(all.size() - 4);
    EXPECT_EQ(append[0], "historyOver []");
    EXPECT_EQ(append[1],
              "render {\"scene\":\"history\",\"reload\":false,\"scrollLock\":true,\"unreadable\":false,"
              "\"prplType\":\"web\",\"ids\":[\"c1-m\",\"c2-m\"]}");
    EXPECT_EQ(append[2], "historyOver []");
    EXPECT_EQ(append[3], "isNeedShowMsgReaded [false]");
    EXPECT_FALSE(Eval("document.getElementById('history').dataset.chatid !== undefined").toBool());

    // A late reply for a chat no longer on show changes nothing.
    const int calls = Calls().size();
    form->OnGetHistoryMessageDone("va", "another-chat", "c1");
    Pump(200);
    EXPECT_EQ(Calls().size(), calls);
}

TEST_F(EvaluationRecordTest, PriorAndNextRenderEachChatAfreshWithoutReloadingThePage) {
    WithChats("va", {"a1"});
    WithChats("vb", {"b1"});
    TWaitForEvalue* first = Waiting("va", "a1");
    Waiting("vb", "b1");
    Open(0, first);
    ASSERT_TRUE(Rendered("a1-m"));
    EXPECT_EQ(CallsOfLastRecord().value(2), "historyOver []");  // the only chat: nothing older
    const int loads = form->CountedLoads();
    QTest::mouseClick(form->btnNext, Qt::LeftButton);
    EXPECT_TRUE(Rendered("b1-m")) << ShownIds().toStdString();
    QTest::mouseClick(form->btnPrior, Qt::LeftButton);
    EXPECT_TRUE(Rendered("a1-m")) << ShownIds().toStdString();
    // An SMS waiting for evaluation has no chat: the record empties.
    agent->WaitForEvalueList->AddWaitForEvalue("13800000000", "sms-1", "", "13800000000", "", 0, "", "", "",
                                               "sms", 0, "", "");
    QTest::mouseClick(form->btnNext, Qt::LeftButton);
    QTest::mouseClick(form->btnNext, Qt::LeftButton);
    EXPECT_EQ(form->GetCurrentEvalueChatId(), "sms-1");
    EXPECT_TRUE(WaitFor([&] { return ShownIds().isEmpty(); })) << ShownIds().toStdString();
    // Closed and shown again: the same page takes the entry.
    QTest::mouseClick(form->btnClose, Qt::LeftButton);
    form->ShowDialog(agent->WaitForEvalueList->FindWaitForEvalue("b1"), ownerWidget.get());
    EXPECT_TRUE(Rendered("b1-m")) << ShownIds().toStdString();
    EXPECT_EQ(form->CountedLoads(), loads);
}

TEST_F(EvaluationRecordTest, AFailingPageIsTriedAgainAfterGrowingWaitsUntilItLoads) {
    service.AddFault(testservice::FaultRule::Path("/chatClient/refactor/serviceRecords/",
                                                  testservice::FaultKind::DropConnection));
    WithChats("va", {"a1"});
    Open(0, Waiting("va", "a1"));
    ASSERT_TRUE(WaitFor([&] { return form->LoadFailures() >= 1; }));
    EXPECT_EQ(form->tmrReloadRecord.interval(), 1000);
    EXPECT_TRUE(form->tmrReloadRecord.isActive());
    // Never at once: within the wait nothing is asked again.
    const auto pageRequests = [&] {
        int n = 0;
        for (const auto& r : service.RecordedRequests())
            if (r.path.find("/serviceRecords/") != std::string::npos) ++n;
        return n;
    };
    const int asked = pageRequests();
    Pump(600);
    EXPECT_EQ(pageRequests(), asked);
    ASSERT_TRUE(WaitFor([&] { return form->LoadFailures() >= 2; }));
    EXPECT_EQ(form->tmrReloadRecord.interval(), 2000);
    service.ClearFaults();
    // The next try loads; the count of failures starts again and the chat shows.
    EXPECT_TRUE(Rendered("a1-m"));
    EXPECT_EQ(form->LoadFailures(), 0);
}

TEST_F(EvaluationRecordTest, NoChatTextReachesTheLog) {
    LogCapture log;
    WithChats("va", {"a1"}, "my card number is 4111-SECRET");
    Open(0, Waiting("va", "a1"));
    ASSERT_TRUE(Rendered("a1-m"));
    bool counted = false;
    for (const std::string& line : log.Lines()) {
        EXPECT_EQ(line.find("4111-SECRET"), std::string::npos) << line;
        if (line.find("DisVisitorChatByBrower:") != std::string::npos &&
            line.find("chats 1") != std::string::npos)
            counted = true;
    }
    EXPECT_TRUE(counted) << "the render is logged by its size";
}

TEST_F(EvaluationRecordTest, WorkOrderWindowShowsTheChatItsSourcesAndItsTabs) {
    Visitor* v = WithChats("vw", {"w1"});
    v->pageUrl = "https://shop.example/item?id=7";
    v->pageTitle = "商品 <7>";
    v->referrer = "https://search.example/?q=shoes";
    agent->WaitForWorkOrderList = {"w1"};
    Open(2, nullptr, "w1");
    ASSERT_TRUE(form->isVisible());
    ASSERT_TRUE(Rendered("w1-m"));
    ASSERT_EQ(form->m_pPageControl->GetPageCount(), 2);
    EXPECT_EQ(form->m_pPageControl->GetPage(0)->GetFullCaption(), QString::fromUtf8("工单信息"));
    EXPECT_EQ(form->m_pPageControl->GetPage(1)->GetFullCaption(), QString::fromUtf8("客户信息"));
    EXPECT_TRUE(form->panelHistoryTop->isVisible());
    EXPECT_FALSE(form->btnConfirm->isVisible());
    // The chat page shows by its title, in the link colour.
    EXPECT_EQ(form->mmoChatPage->text(), QString::fromUtf8("商品 <7>"));
    EXPECT_TRUE(form->mmoChatPage->styleSheet().contains("#3E77D5"));
    // The work-order page is asked for that chat, the card when the operator opens its tab.
    EXPECT_EQ(form->GetCurrentChatId(), "w1");
    ASSERT_TRUE(WaitFor([&] {
        for (const auto& r : service.RecordedRequests())
            if (r.cmd == 3048 && r.Param("vid") == "vw") return true;
        return false;
    })) << "the work-order page was not asked for";
    QTest::mouseClick(form->m_pPageControl->GetPage(1)->Tab, Qt::LeftButton);
    EXPECT_EQ(form->m_pPageControl->GetActivePageIndex(), 1);
    EXPECT_TRUE(form->m_pNameCardFrame->isVisible());
    EXPECT_TRUE(WaitFor([&] {
        for (const auto& r : service.RecordedRequests())
            if (r.cmd == 3050 && r.Param("pageKey") == "2001" && r.Param("vid") == "vw") return true;
        return false;
    })) << "the visitor card was not asked for";
    // The page is told work-order attachments may be added only with the switch and the right.
    EXPECT_FALSE(Calls().join('\n').contains("canAddAttachment"));
    // The window takes the second history slot while it lives.
    EXPECT_TRUE(agent->OnWorkOrderHistoryDone);
    EXPECT_FALSE(agent->OnEvaluationHistoryDone);
    form.reset();
    EXPECT_FALSE(agent->OnWorkOrderHistoryDone);
}

// The visitor's source and the chat's page each take a row across the record: a short address
// shows whole; a long one is drawn cut, keeps its whole text in the tooltip and shows it whole
// to select and copy once clicked.
TEST_F(EvaluationRecordTest, TheWorkOrderWindowsSourcesShowWholeOrCutWithTheWholeAtHandLayout) {
    Visitor* v = WithChats("vw", {"w1"});
    const QString source = QStringLiteral(
        "http://127.0.0.1:18141/landing/spring-sale?utm_source=newsletter"
        "&utm_campaign=april&utm_medium=email");
    const QString page = QStringLiteral("http://127.0.0.1:18141/shop");
    v->referrer = source.toStdString();
    v->pageUrl = page.toStdString();
    agent->WaitForWorkOrderList = {"w1"};
    Open(2, nullptr, "w1");
    ASSERT_TRUE(form->isVisible());
    ASSERT_TRUE(Rendered("w1-m"));
    auto* sourceBox = qobject_cast<TElidedLineEdit*>(form->mmoVisitorSource);
    auto* pageBox = qobject_cast<TElidedLineEdit*>(form->mmoChatPage);
    ASSERT_TRUE(sourceBox && pageBox);
    for (QWidget* box : std::initializer_list<QWidget*>{sourceBox, pageBox})
        EXPECT_GE(box->width(), form->panelHistory->width() / 2) << box->objectName().toStdString();
    EXPECT_GT(pageBox->y(), sourceBox->y()) << "a row each";
    EXPECT_EQ(pageBox->text(), page);
    EXPECT_FALSE(pageBox->Elided()) << "the short address shows whole";
    EXPECT_EQ(sourceBox->text(), source);
    EXPECT_EQ(sourceBox->toolTip(), source.toHtmlEscaped());
    EXPECT_TRUE(sourceBox->Elided());
    EXPECT_EQ(Faults(form.get()), "");
    LayoutCheck::Grab(form.get(), "work-order-sources");

    // Clicked, the whole address is there to select.
    QTest::mouseClick(sourceBox, Qt::LeftButton, {}, QPoint(sourceBox->width() - 4, sourceBox->height() / 2));
    ASSERT_TRUE(sourceBox->hasFocus());
    EXPECT_FALSE(sourceBox->Elided());
    QTest::keyClick(sourceBox, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(sourceBox->selectedText(), source);
    LayoutCheck::Grab(form.get(), "work-order-source-clicked");
    QTest::mouseClick(pageBox, Qt::LeftButton, {}, QPoint(4, pageBox->height() / 2));
    EXPECT_TRUE(sourceBox->Elided()) << "left, it is drawn cut again";

    // A WeCom visitor's page and corporation: cut to the row, whole in the tooltip, the
    // corporation's markup shown as text.
    v->imTypeFlag = std::string(ImChannelTypes::WeCom);
    v->pageTitle = "Workbench of the after-sales desk for spring orders";
    v->corporationName = "Acme <b>Tools</b> International Trading";
    QTest::mouseClick(form->btnClose, Qt::LeftButton);
    ASSERT_FALSE(form->isVisible());
    form->ShowDialog("w1", ownerWidget.get());
    ASSERT_TRUE(WaitFor([&] { return form->htmlChatPage->isVisible(); }));
    const QString whole = QString::fromStdString(std::string(v->pageTitle) + "@" + v->corporationName.str());
    EXPECT_FALSE(form->mmoChatPage->isVisible());
    EXPECT_EQ(form->htmlChatPage->toolTip(), whole.toHtmlEscaped());
    EXPECT_TRUE(form->htmlChatPage->text().contains(QChar(0x2026)))
        << form->htmlChatPage->text().toStdString();
    EXPECT_FALSE(form->htmlChatPage->text().contains("<b>"));
    EXPECT_LE(form->htmlChatPage->geometry().right(), form->panelHistoryTop->width());
    EXPECT_EQ(Faults(form.get()), "");
    LayoutCheck::Grab(form.get(), "work-order-sources-wecom");
}

// The work-order page is asked for the chat the window shows, not for the visitor's chat of the
// moment; the next chat asks it again for that chat.
TEST_F(EvaluationRecordTest, TheWorkOrderPageIsAskedForTheChatOnShow) {
    Visitor* v = WithChats("vw", {"w1", "w2"});
    v->msgId = "w-now";
    agent->WaitForWorkOrderList = {"w1", "w2"};
    const auto asked = [&](const std::string& chat) {
        return WaitFor([&] {
            for (const auto& r : service.RecordedRequests())
                if (r.cmd == 3048 && r.Param("vid") == "vw" && r.Param("msgId") == chat) return true;
            return false;
        });
    };
    Open(2, nullptr, "w1");
    ASSERT_TRUE(form->isVisible());
    EXPECT_TRUE(asked("w1")) << "the work-order page was not asked for the chat on show";
    QTest::mouseClick(form->btnNext, Qt::LeftButton);
    EXPECT_EQ(form->GetCurrentChatId(), "w2");
    EXPECT_TRUE(asked("w2")) << "the next chat's work-order page was not asked for";
    for (const auto& r : service.RecordedRequests())
        if (r.cmd == 3048) {
            EXPECT_NE(r.Param("msgId"), "w-now");
        }
}

TEST_F(EvaluationRecordTest, AFileOfTheChatGoesIntoTheWorkOrderFromTheRightClickMenu) {
    SetSwitches({"144_3"}, {"1029"});  // attachments and work orders on; the administrator may add
    Visitor* v = WithChats("vw", {"w1"});
    SendInfo info;
    info.authorKind = ChatAuthor::Visitor;
    info.authorId = "vw";
    info.chatMsgId = "wf";
    info.time = kNow;
    info.status = 1;
    info.authorName = "Visitor";
    v->pastChats.back()->AddFileItem(info, "https://files.example/report.pdf", "report.pdf", 2048, 0, 0, "");
    agent->WaitForWorkOrderList = {"w1"};
    Open(2, nullptr, "w1");
    ASSERT_TRUE(Rendered("w1-m wf")) << ShownIds().toStdString();
    EXPECT_TRUE(Calls().contains("funControl [{\"canAddAttachment\":true}]"))
        << Calls().join('\n').toStdString();
    ASSERT_TRUE(Seen("worksheet", "vid", "vw")) << "the work-order page did not load";

    QMenu* menu = RightClick(".chatItem[data-id=\"wf\"] .item-content");
    ASSERT_TRUE(menu);
    EXPECT_EQ(Entries(menu), (QStringList{QString::fromUtf8("下载"), QString::fromUtf8("添加到工单附件"),
                                          QString::fromUtf8("刷新")}));
    for (QAction* a : menu->actions())
        if (a->text() == QString::fromUtf8("添加到工单附件"))
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
    EXPECT_EQ(form->m_pPageControl->GetActivePageIndex(), 0);
    EXPECT_TRUE(Seen("insertFile", "fileUrl", "https://files.example/report.pdf"))
        << "the file did not reach the work order";

    // A plain message has no file: refresh only.
    QMenu* plain = RightClick(".chatItem[data-id=\"w1-m\"] .item-content");
    ASSERT_TRUE(plain);
    EXPECT_EQ(Entries(plain), QStringList{QString::fromUtf8("刷新")});
    plain->close();
}

TEST_F(EvaluationRecordTest, TheSourceFieldsOpenTheirLinksOnlyOverTheTextAndCopyWhatIsSelected) {
    std::vector<std::string> opened;
    SetBrowserOpener([&](const QUrl& url) {
        opened.push_back(url.toString().toStdString());
        return true;
    });
    Visitor* v = WithChats("vw", {"w1"});
    v->referrer = "https://search.example/?q=shoes&amp;page=2";
    v->pageUrl = "shop app page 7";  // no web address
    agent->WaitForWorkOrderList = {"w1"};
    Open(2, nullptr, "w1");
    ASSERT_TRUE(form->isVisible());
    QLineEdit* source = form->mmoVisitorSource;
    EXPECT_EQ(source->text().toStdString(), v->referrer);
    EXPECT_TRUE(source->styleSheet().contains("#3E77D5"));
    // Not hot until the pointer is over the text: a click opens nothing.
    QTest::mouseClick(source, Qt::LeftButton, {}, QPoint(5, source->height() / 2));
    EXPECT_TRUE(opened.empty());
    // Over the text it reads as a link and opens, the page's "&amp;" read as "&".
    const QPoint over(5, source->height() / 2);
    PointerTo(source, over);
    EXPECT_TRUE(source->font().underline());
    EXPECT_EQ(source->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(source, Qt::LeftButton, {}, over);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "https://search.example/?q=shoes&page=2");
    // The pointer leaves: the link look goes, and so does the click.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(source, &leave);
    EXPECT_FALSE(source->font().underline());
    QTest::mouseClick(source, Qt::LeftButton, {}, over);
    EXPECT_EQ(opened.size(), 1u);
    // The chat page is no link: grey, and a click opens nothing.
    QLineEdit* page = form->mmoChatPage;
    EXPECT_EQ(page->text(), QString::fromUtf8("shop app page 7"));
    EXPECT_TRUE(page->styleSheet().contains("#454545"));
    PointerTo(page, QPoint(5, page->height() / 2));
    QTest::mouseClick(page, Qt::LeftButton, {}, QPoint(5, page->height() / 2));
    EXPECT_EQ(opened.size(), 1u);
    // The copy menu copies the selection, and comes only with one.
    QContextMenuEvent none(QContextMenuEvent::Mouse, QPoint(5, 5), page->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(page, &none);
    EXPECT_FALSE(page->findChild<QMenu*>("PopupCopyInfo"));
    page->setFocus();
    QTest::keyClick(page, Qt::Key_A, Qt::ControlModifier);
    QContextMenuEvent right(QContextMenuEvent::Mouse, QPoint(5, 5), page->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(page, &right);
    QMenu* copy = page->findChild<QMenu*>("PopupCopyInfo");
    ASSERT_TRUE(copy);
    ASSERT_EQ(copy->actions().size(), 1);
    EXPECT_EQ(copy->actions()[0]->text(), QString::fromUtf8("复制"));
    QTest::mouseClick(copy, Qt::LeftButton, {}, copy->actionGeometry(copy->actions()[0]).center());
    EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8("shop app page 7"));
    SetBrowserOpener(nullptr);
}

TEST_F(EvaluationRecordTest, AWeComVisitorsChatPageShowsItsCorporationAsText) {
    Visitor* v = WithChats("vw", {"w1"}, "", "wechat");
    v->imTypeFlag = "weCom";
    v->pageTitle = "报价 <b>";
    v->pageUrl = "https://shop.example/q";
    v->corporationName = "Acme & <Co>";
    agent->WaitForWorkOrderList = {"w1"};
    Open(2, nullptr, "w1");
    ASSERT_TRUE(form->isVisible());
    ASSERT_TRUE(v->IsWeCom());
    EXPECT_TRUE(form->htmlChatPage->isVisible());
    EXPECT_FALSE(form->mmoChatPage->isVisible());
    EXPECT_EQ(form->htmlChatPage->text(),
              QString::fromUtf8("报价 &lt;b&gt;<font color=\"#FF8B02\">@Acme &amp; &lt;Co&gt;</font>"));
}

TEST_F(EvaluationRecordTest, APictureClickOpensTheViewerOnTheChatsPicturesAndAHugeOneIsRefused) {
    struct Shown {
        std::vector<std::string> pictures;
        std::string url;
    };
    std::vector<Shown> shown;
    TVisitorChatDisplayFrame::GetHooks().ShowPictures = [&](const ChatPicList& pics, const std::string& url,
                                                            const std::string&) {
        Shown s{{}, url};
        for (const ChatPic& p : pics) s.pictures.push_back(p.picUrl.empty() ? p.srcUrl : p.picUrl);
        shown.push_back(s);
    };
    Visitor* v = WithChats("va", {"a1"});
    SendInfo info;
    info.authorKind = ChatAuthor::Visitor;
    info.authorId = "va";
    info.time = kNow;
    info.status = 1;
    info.authorName = "Visitor";
    info.chatMsgId = "small";
    v->pastChats.back()->AddImageItem(info, "https://p.example/a.png", "t1", "300,200", "", "");
    info.chatMsgId = "huge";
    v->pastChats.back()->AddImageItem(info, "https://p.example/b.png", "t2", "6000,100", "", "");
    Open(0, Waiting("va", "a1"));
    ASSERT_TRUE(Rendered("a1-m small huge")) << ShownIds().toStdString();
    EXPECT_EQ(form->ChatPics().size(), 2u);
    // The pictures are not fetched here: they get a size to be clicked at.
    Eval(
        "document.querySelectorAll('img').forEach(function(i){i.style.width='60px';i.style.height='40px';}); "
        "1");
    ClickInPage(".chatItem[data-id=\"small\"] img");
    ASSERT_TRUE(WaitFor([&] { return !shown.empty(); }, 5000)) << "the viewer was not asked for";
    EXPECT_EQ(shown[0].url, "https://p.example/a.png");
    EXPECT_EQ(shown[0].pictures,
              (std::vector<std::string>{"https://p.example/a.png", "https://p.example/b.png"}));
    ClickInPage(".chatItem[data-id=\"huge\"] img");
    EXPECT_TRUE(WaitFor([&] { return Calls().contains("forbidTips []"); }, 5000))
        << Calls().join('\n').toStdString();
    EXPECT_EQ(shown.size(), 1u);
    TVisitorChatDisplayFrame::GetHooks().ShowPictures = nullptr;
}

// The page marks every picture of an item for the click capture, whatever case its tag is
// written in, and leaves a mark that is there.
TEST_F(EvaluationRecordTest, ThePageMarksPicturesWrittenInAnyCase) {
    WithChats("va", {"a1"});
    Open(0, Waiting("va", "a1"));
    ASSERT_TRUE(Rendered("a1-m")) << ShownIds().toStdString();
    const QVariant roles = Eval(
        "window.messageHandler.render({data:[{id:'u1',content:'x <IMG src=\"https://p.example/c.png\">'},"
        "{id:'u2',content:'<image src=\"https://p.example/d.png\">'},"
        "{id:'u3',content:'<img data-role=\"own\" src=\"https://p.example/e.png\">'},"
        "{id:'u4',content:'no picture'}],scene:'realTime'});"
        "['u1','u2','u3','u4'].map(function(id){var i=document.querySelector("
        "'.chatItem[data-id=\"'+id+'\"] img');return i?i.dataset.role:'none';}).join(',')");
    EXPECT_EQ(roles.toString().toStdString(), "external,external,own,none");
}

// A picture the operator sent from the chat input (its id holds "_", the input's tag has a border
// before its source) gets its addresses from the upload's receipt; the evaluation window's record
// shows it from the file server, not as an empty stub.
TEST_F(EvaluationRecordTest, TheOperatorsSentPictureShowsFromItsUploadedAddress) {
    Visitor* v = WithChats("va", {"a1"});
    SendInfo info;
    info.authorKind = ChatAuthor::Operator;
    info.authorId = "op-alice";
    info.time = kNow;
    info.status = 1;
    info.authorName = "Alice";
    info.chatMsgId = "sent-picture";
    v->pastChats.back()->AddTextItem(
        info, "<img id='img_1042_1' name='jietu' border='0' src='/home/alice/cache/parcel.png'/>", "", "", "",
        "");
    ST_SEND_MEDIA_RECEIPT_PARAM receipt;
    receipt.vid = "va";
    receipt.targetId = "sent-picture";
    receipt.mid = "a1";
    receipt.imageId = "img_1042_1";
    receipt.totype = 3;
    receipt.mediaUrl = "https://files.example/f?fid=7&fna=parcel.png";
    receipt.thumbImageUrl = "https://files.example/f?fid=thumb_7&fna=thumb_parcel.png";
    receipt.width = 240;
    receipt.height = 160;
    TVisitorChatDisplayFrame transcript;
    transcript.OnSendMediaReceiptImpl(receipt);
    Open(0, Waiting("va", "a1"));
    ASSERT_TRUE(Rendered("a1-m sent-picture")) << ShownIds().toStdString();
    const QVariant picture = Eval(
        "(function(){var i=document.querySelector('.chatItem[data-id=\"sent-picture\"] img');"
        "return i ? i.getAttribute('src') + ' | ' + i.dataset.src : 'none';})()");
    EXPECT_EQ(picture.toString().toStdString(),
              "https://files.example/f?fid=thumb_7&fna=thumb_parcel.png | "
              "https://files.example/f?fid=7&fna=parcel.png");
}

TEST_F(EvaluationRecordTest, AddressesFromTheRecordOpenOnlyAsWebAddressesOrTheFolderOfADownload) {
    auto downloads = std::make_unique<CFileDownLoadManage>((programDir / "Downloads").string());
    ChatEvaluateFormTestAccess::SetChatRecordDownloads(downloads.get());
    const QString folder = QString::fromStdString(downloads->TempDir());
    ASSERT_FALSE(folder.isEmpty());
    QDir().mkpath(folder);
    QFile inside(folder + "/report.pdf");
    ASSERT_TRUE(inside.open(QIODevice::WriteOnly));
    inside.close();
    const QString elsewhere = QString::fromStdString(programDir.string()) + "/run.sh";
    QFile outside(elsewhere);
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.close();
    std::vector<std::string> browsed, folders;
    SetBrowserOpener([&](const QUrl& url) {
        browsed.push_back(url.toString().toStdString());
        return true;
    });
    // In the desktop's place, which the program's start-up puts in.
    SetDesktopOpener([&](const QUrl& where) {
        folders.push_back(where.toLocalFile().toStdString());
        return true;
    });
    const struct {
        std::string address;
        bool handed;
    } cases[] = {
        {"https://files.example/a.pdf", true},
        {"http://files.example/a.pdf", true},
        {QUrl::fromLocalFile(folder + "/report.pdf").toString().toStdString(), true},
        {QUrl::fromLocalFile(elsewhere).toString().toStdString(), false},
        {QUrl::fromLocalFile(folder + "/missing.pdf").toString().toStdString(), false},
        {"javascript:alert(1)", false},
        {"ftp://files.example/a.pdf", false},
        {"  ", false},
    };
    for (const auto& c : cases) EXPECT_EQ(OpenChatRecordAddress(c.address), c.handed) << c.address;
    EXPECT_EQ(browsed,
              (std::vector<std::string>{"https://files.example/a.pdf", "http://files.example/a.pdf"}));
    // A download is shown by its folder, never opened or run.
    EXPECT_EQ(folders,
              (std::vector<std::string>{QFileInfo(folder + "/report.pdf").absolutePath().toStdString()}));
    QFile::remove(folder + "/report.pdf");
    SetBrowserOpener(nullptr);
    SetDesktopOpener(nullptr);
    ChatEvaluateFormTestAccess::SetChatRecordDownloads(nullptr);
}

// A long message whose blanks the client wrote as "&nbsp;" wraps between its words: no word
// of the bubble lies on two lines, and the spacing between the words stays.
TEST_F(EvaluationRecordTest, ALongMessageWrapsBetweenItsWordsLayout) {
    std::string words;
    for (int i = 0; i < 8; ++i)
        words += std::string(i ? "&nbsp;" : "") + "thanks&nbsp;for&nbsp;your&nbsp;order";
    words += "&nbsp;&nbsp;two&nbsp;blanks";
    WithChats("va", {"a1"}, words);
    Open(0, Waiting("va", "a1"));
    ASSERT_TRUE(Rendered("a1-m"));
    Pump(300);
    // Each word's boxes; a word broken across lines has two.
    const QVariantList got =
        Eval(
            "(function(){var box=document.querySelector('#records .item-content');"
            "var w=document.createTreeWalker(box,NodeFilter.SHOW_TEXT),broken=[],tops={},text='';"
            "for(var n=w.nextNode();n;n=w.nextNode()){text+=n.nodeValue;var re=/[^\\s]+/g,m;"
            "while((m=re.exec(n.nodeValue))){var r=document.createRange();r.setStart(n,m.index);"
            "r.setEnd(n,m.index+m[0].length);var rects=r.getClientRects();"
            "if(rects.length!==1)broken.push(m[0]);if(rects.length)tops[Math.round(rects[0].top)]=1;}}"
            "return [broken.join(','),Object.keys(tops).length,text.indexOf('\\u00a0 two')>=0];})()")
            .toList();
    ASSERT_EQ(got.size(), 3);
    EXPECT_EQ(got[0].toString(), QString()) << "words broken inside";
    EXPECT_GT(got[1].toInt(), 2) << "the message wraps";
    EXPECT_TRUE(got[2].toBool()) << "two blanks stay two";
    EXPECT_EQ(Faults(form.get()), "");
    LayoutCheck::Grab(form.get(), "evaluation-record-long-message");
}

TEST_F(EvaluationRecordTest, EvaluationWindowsWithTheirRecordLayout) {
    WithChats("va", {"a1", "a2"});
    Open(0, Waiting("va", "a2"));
    ASSERT_TRUE(Rendered("a2-m"));
    Pump(300);
    EXPECT_EQ(Faults(form.get()), "");
    LayoutCheck::Grab(form.get(), "evaluation-window-record");
    QTest::mouseClick(form->btnClose, Qt::LeftButton);

    Visitor* w = WithChats("vw", {"w1"});
    w->pageUrl = "https://shop.example/item?id=7";
    w->pageTitle = "商品 7";
    agent->WaitForWorkOrderList = {"w1"};
    Open(2, nullptr, "w1");
    ASSERT_TRUE(Rendered("w1-m"));
    Pump(300);
    EXPECT_EQ(Faults(form.get()), "");
    LayoutCheck::Grab(form.get(), "work-order-window-record");
}

}  // namespace
}  // namespace mainframetest
