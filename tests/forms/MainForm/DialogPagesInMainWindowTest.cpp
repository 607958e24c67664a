// The small windows of the title-bar menu that host a service page: the billing page and the log
// fetch, opened from the signed-in main window against the stand-in's pages; the log tool is a
// stub that writes down the arguments it was started with. And the knowledge window, whose
// visitor values reach the page encoded.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "Common/config/TBaseConfig.h"
#include "Controls/ImageButton.h"
#include "Controls/UnitPopupTitleFrame.h"
#include "Frame/BrowserFrame/PageUrlManager.h"
#include "Frame/BrowserFrame/UnitChromiumFrame.h"
#include "Frame/BrowserFrame/UnitSinglePageForms.h"
#include "Frame/MainFrame/UnitMainTitlebarFrame.h"
#include "LogCapture.h"
#include "MainFormTestKit.h"
#include "SliceWait.h"
#include "forms/MainForm/HarrowickRules.h"
#include "forms/MainForm/UnitAccoInfoForm.h"
#include "forms/MainForm/UnitAddKnowledgeForm.h"
#include "forms/MainForm/UnitHarrowickForm.h"
#include "platform/ini/IniFile.h"

namespace Quillmead::Vostrel {
namespace {

using MainFormTestKit::MainWindowTest;

// Checks how a report string from the log page becomes the tool's arguments. The times keep their
// digits but change dashes to underscores, and the language is appended as given:
// "GetLog,2021-03-01 10:00, 2021-03-02 18:30" with "zh" yields "2021_03_01 10:00", "2021_03_02
// 18:30", "zh".
TEST(LogFetchReport, ArgumentsOnlyForRealOrderedTimes) {
    // The accepted rows fix the edges: a blank after the comma is dropped, a start equal to the
    // end still counts as ordered, and 29 February passes in 2024 but not in 2023. Month and day
    // need two digits, so "2021-3-1" is refused.
    const struct {
        const char* report;
        bool ok;
        const char* start;
        const char* end;
    } cases[] = {
        {"GetLog,2021-03-01 10:00, 2021-03-02 18:30", true, "2021_03_01 10:00", "2021_03_02 18:30"},
        {"GetLog,2021-03-01 10:00,2021-03-01 10:00", true, "2021_03_01 10:00", "2021_03_01 10:00"},
        {"GetLog,2024-02-29 00:00,2024-02-29 23:59", true, "2024_02_29 00:00", "2024_02_29 23:59"},
        {"GetLog,", false, "", ""},                                             // no end
        {"GetLog,2021-03-01 10:00,", false, "", ""},                            // empty end
        {"GetLog,2021-03-02 10:00,2021-03-01 10:00", false, "", ""},            // start after end
        {"GetLog,2023-02-29 10:00,2023-03-01 10:00", false, "", ""},            // no such day
        {"GetLog,2021-03-01 24:00,2021-03-02 10:00", false, "", ""},            // no such hour
        {"GetLog,2021-03-01 10:00 -x /tmp/a,2021-03-02 10:00", false, "", ""},  // more than a time
        {"GetLog,2021-3-1 10:00,2021-03-02 10:00", false, "", ""},
    };
    for (const auto& c : cases) {
        // Fresh for each row, so the emptiness checked for a refused report cannot be spoiled by
        // what an earlier row left in them.
        std::vector<std::string> args;
        std::string reason;
        EXPECT_EQ(LogFetchArguments(c.report, "zh", args, reason), c.ok) << c.report;
        if (c.ok) {
            EXPECT_EQ(args, (std::vector<std::string>{c.start, c.end, "zh"})) << c.report;
        } else {
            // A refusal must leave no argument behind, not even a start that parsed well before
            // the end failed, and it must give a reason for the log.
            EXPECT_TRUE(args.empty()) << c.report;
            EXPECT_FALSE(reason.empty()) << c.report;
        }
    }
}

// Pins the band in which a drag resizes the window: the last 6 pixels on the right and at the
// bottom. With a width of 800, x = 794 to 799 is the right edge and 793 is not; with a height of
// 750, y = 744 to 749 is the bottom edge.
TEST(KnowledgeWindow, SizingBandsAlongRightAndBottom) {
    const QSize size(800, 750);
    // Where both bands meet, both edges come back together, which is the corner. A point left of
    // and above the window, such as (-5, -5), gives no edge, as the left and top have no bands.
    const struct {
        QPoint at;
        Qt::Edges edges;
    } cases[] = {
        {{799, 749}, Qt::RightEdge | Qt::BottomEdge},
        {{794, 744}, Qt::RightEdge | Qt::BottomEdge},
        {{795, 300}, Qt::RightEdge},
        {{300, 746}, Qt::BottomEdge},
        {{793, 743}, {}},
        {{-5, -5}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KnowledgeResizeEdges(c.at, size), c.edges) << c.at.x() << "," << c.at.y();
    // The values are form-encoded before they join the query: & becomes %26, = becomes %3D and a
    // space becomes +. Without that, "v&Operator=x" would end the visitor's value at "v" and add
    // an Operator parameter of its own.
    EXPECT_EQ(TAddKnowledgeForm::VisitorQuery("v&Operator=x", "web chat"),
              "&visitorID=v%26Operator%3Dx&channelType=web+chat");
}

// Works the main menu as the operator does, with real mouse clicks. True says only that the entry
// was there and was clicked; the window it opens may come later, so callers wait for it
// themselves. False covers a missing button, a menu that does not open within 2 s, and an entry
// that is absent or hidden.
bool ClickMenuItem(TMainForm& form, const char* name) {
    TMainTitlebarFrame* bar = form.TMainTitlebarFrame1;
    auto* menuButton = bar->findChild<QAbstractButton*>("btnMainMenu");
    if (!menuButton) return false;
    QTest::mouseClick(menuButton, Qt::LeftButton);
    QMenu* menu = bar->MainMenu();
    if (!Quillmead::Vostrel::Test::WaitUntil([&] { return menu->isVisible(); }, 2000)) return false;
    QAction* item = bar->findChild<QAction*>(name);
    if (!item || !item->isVisible()) {
        // An open popup would take the next mouse click meant for the main window, so it is put
        // away before giving up.
        menu->hide();
        return false;
    }
    Quillmead::Vostrel::Test::Settle();  // the menu's pending layout
    // A menu entry is an action and no widget of its own, so the click goes to the menu at the
    // centre of the rectangle the action occupies, in the menu's coordinates. That rectangle is
    // right only once the layout above has settled.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    return true;
}

// Finds an open window by its type, or gives nullptr. The cast also accepts derived classes, so
// asking for a base form finds its special forms too. If several match, the first in Qt's list is
// returned, so the tests keep one such window open at a time.
template <typename T>
T* Shown() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<T*>(w); f && f->isVisible()) return f;
    return nullptr;
}

// Counts the reports of one kind of page since the service started. The count only grows within a
// test, which is why the log-fetch test expects 1, 2, 3 and 4 for its successive showings.
size_t Seen(testservice::TestService& service, const std::string& what) {
    size_t n = 0;
    for (const auto& r : service.RecordedRequests())
        if (r.path == "/dialogs/seen" && r.Param("what") == what) ++n;
    return n;
}

// The login reply's billing flag decides whether the main menu offers the billing page: bob's
// account has none.
TEST_F(MainWindowTest, TheMenuOffersBillingOnlyWhereTheLoginReplySaysSo) {
    SignIn("bob", "bob-pass");
    TMainForm& form = Open();
    // The helper returns false for a hidden entry as well as for an absent one, so either way of
    // withholding the page passes.
    EXPECT_FALSE(ClickMenuItem(form, "MenuItemacco"));
    EXPECT_EQ(Shown<TAccoInfoForm>(), nullptr);
}

TEST_F(MainWindowTest, BillingPageLayoutOpensFromTheMenuSignedInByCookie) {
    SignIn();
    TMainForm& form = Open();
    ASSERT_TRUE(ClickMenuItem(form, "MenuItemacco"));
    TAccoInfoForm* billing = nullptr;
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return (billing = Shown<TAccoInfoForm>()) != nullptr; }, 2000));
    // The billing window acts as modal: the main window stays disabled as long as it is open and
    // must be enabled again after the close below.
    EXPECT_FALSE(form.isEnabled());
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return Seen(*service, "billing") > 0; }, 30000));
    bool cookie = false;
    // Looks for the billing page's own request among all those recorded and notes whether it
    // carried the session cookie. With several matching requests the last one decides.
    for (const auto& r : service->RecordedRequests())
        if (r.Param("cmd") == "3048" && r.Param("pageKey") == "1033")
            cookie = !r.Cookie("JSESSIONID").empty();
    EXPECT_TRUE(cookie);
    EXPECT_EQ(billing->PopupTitleFrame1->LabelTitle->text(), "计费信息");
    MainFormTestKit::CheckAndGrab(billing, "billing-page");
    // QPointer turns null when the window is destroyed, so the wait below proves that closing
    // deletes it and does not merely hide it. The raw pointer must not be used after the click.
    QPointer<TAccoInfoForm> gone = billing;
    QTest::mouseClick(billing->PopupTitleFrame1->ButtonClose, Qt::LeftButton);
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return gone.isNull(); }, 5000));
    EXPECT_TRUE(form.isEnabled());
}

// The page's text as the operator reads it; "" while the page does not answer.
QString PageText(TSinglePageForm* form) {
    QWebEnginePage* page = form->ChromiumFrame1->Page();
    // The callback owns these two together with this function. If the page answers after the 3 s
    // wait has run out, it still writes into live memory, where plain locals captured by reference
    // would be gone.
    auto answer = std::make_shared<QString>();
    auto done = std::make_shared<bool>(false);
    // The title comes first, then the body's text on the next line. A document that has no body
    // yet gives the title alone instead of a script error.
    page->runJavaScript("document.title + '\\n' + (document.body ? document.body.innerText : '')",
                        [answer, done](const QVariant& v) {
                            *answer = v.toString();
                            *done = true;
                        });
    Quillmead::Vostrel::Test::WaitUntil([&] { return *done; }, 3000);
    return *answer;
}

// Page windows come with one of two title bars: the shared popup title frame, or, where that
// pointer is null, a label of the form itself. The close button in the next helper is chosen by
// the same test.
QString WindowTitle(TSinglePageForm* form) {
    return form->PopupTitleFrame1 ? form->PopupTitleFrame1->LabelTitle->text() : form->imgTitle->text();
}

void CloseAndCheck(TMainForm& form, TSinglePageForm* page) {
    QWidget* close = page->PopupTitleFrame1 ? static_cast<QWidget*>(page->PopupTitleFrame1->ButtonClose)
                                            : static_cast<QWidget*>(page->btnClose);
    QTest::mouseClick(close, Qt::LeftButton);
    // Asks whether any page window is still visible instead of reading the page pointer, so it
    // works whether the close hides the window or deletes it. Callers must not use their pointer
    // afterwards.
    EXPECT_TRUE(
        Quillmead::Vostrel::Test::WaitUntil([&] { return Shown<TSinglePageForm>() == nullptr; }, 2000));
    EXPECT_TRUE(form.isEnabled());
}

// The blacklist, personal and company information entries each open their page's window
// beside the disabled main window, titled, with the stand-in's page for the signed-in
// operator; its close button gives the main window back.
TEST_F(MainWindowTest, InformationPagesLayoutOpenFromTheMenu) {
    SignIn();
    TMainForm& form = Open();
    // Each row gives the menu entry, the name for the grabbed picture, the window's title, texts
    // the page must contain, and a test that recognises the page's request. Personal and company
    // information share command 3048 and differ only in pageKey, so the command alone would not
    // tell them apart.
    const struct {
        const char* item;
        const char* state;
        const char* title;
        std::vector<QString> shows;
        std::function<bool(const testservice::RecordedRequest&)> page;
    } cases[] = {
        {"MenuItemBlacklist",
         "blacklist-page",
         "黑名单设置",
         {"黑名单", "李雷", "v-tom", "127.0.0.66"},
         [](const auto& r) { return r.Param("cmd") == "3049" && r.Param("type") == "0"; }},
        {"MenuItemPersonalInfo",
         "personal-info-page",
         "个人信息",
         {"个人信息", "Alice", "Ali", "alice", "op-alice"},
         [](const auto& r) { return r.Param("cmd") == "3048" && r.Param("pageKey") == "1015"; }},
        {"MenuItemCompanyInfo",
         "company-info-page",
         "公司信息",
         {"公司信息", "Demo Shop", "demo"},
         [](const auto& r) { return r.Param("cmd") == "3048" && r.Param("pageKey") == "1014"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        // Only requests recorded from here on count for this row, so one made for an earlier
        // window cannot satisfy it.
        const size_t mark = service->RecordedRequests().size();
        ASSERT_TRUE(ClickMenuItem(form, c.item));
        TSinglePageForm* page = nullptr;
        ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
            [&] { return (page = Shown<TSinglePageForm>()) != nullptr; }, 2000));
        EXPECT_FALSE(form.isEnabled());
        auto requested = [&] {
            // Taken anew at each poll, since the request may arrive while the test waits.
            const auto all = service->RecordedRequests();
            for (size_t i = mark; i < all.size(); ++i)
                if (c.page(all[i])) return true;
            return false;
        };
        EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil(requested, 30000));
        EXPECT_EQ(WindowTitle(page).toStdString(), c.title);
        // Reads the page again at each poll, as the text may still be filling in. An unanswered
        // read gives "" and simply counts as not there yet.
        auto showsAll = [&] {
            const QString text = PageText(page);
            for (const QString& s : c.shows)
                if (!text.contains(s)) return false;
            return true;
        };
        EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil(showsAll, 30000)) << PageText(page).toStdString();
        // The browser and the failure label exclude each other: a loaded page shows the first and
        // hides the second. The failure test below expects the reverse.
        EXPECT_TRUE(page->ChromiumFrame1->isVisible());
        EXPECT_FALSE(page->LabelLoadFailed->isVisible());
        MainFormTestKit::CheckAndGrab(page, c.state);
        CloseAndCheck(form, page);
    }
}

// A page the service cannot give (an HTTP error, or its JSON error answer) leaves a message
// the operator can read in the window, never the raw answer.
TEST_F(MainWindowTest, InformationPageThatFailsLayoutShowsAReadableMessage) {
    SignIn();
    TMainForm& form = Open();
    // The code in the message comes from different places. The first row answers HTTP 200 with a
    // JSON body whose code is 404, and 404 is shown; the second has a body that is no JSON, so its
    // HTTP status 502 is shown. In the third both say 500.
    const struct {
        const char* item;
        int cmd;
        int status;
        const char* body;
        const char* state;
        const char* message;
    } cases[] = {
        {"MenuItemBlacklist", 3049, 200, R"({"code":"404","msg":"unknown command 3049"})",
         "blacklist-page-json-error", "页面没有打开，请稍后再试。\n错误代码：404"},
        {"MenuItemBlacklist", 3049, 502, "Bad Gateway", "blacklist-page-http-error",
         "页面没有打开，请稍后再试。\n错误代码：502"},
        {"MenuItemCompanyInfo", 3048, 500, R"({"code":"500","msg":"server busy"})",
         "company-info-page-http-error", "页面没有打开，请稍后再试。\n错误代码：500"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        testservice::FaultRule fault =
            testservice::FaultRule::Command(c.cmd, testservice::FaultKind::HttpStatus);
        fault.status = c.status;
        fault.body = c.body;
        // The fault must stand before the menu click, because the click is what leads to the
        // page's request.
        service->AddFault(fault);
        ASSERT_TRUE(ClickMenuItem(form, c.item));
        TSinglePageForm* page = nullptr;
        ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
            [&] { return (page = Shown<TSinglePageForm>()) != nullptr; }, 2000));
        EXPECT_TRUE(
            Quillmead::Vostrel::Test::WaitUntil([&] { return page->LabelLoadFailed->isVisible(); }, 30000));
        EXPECT_EQ(page->LabelLoadFailed->text().toStdString(), c.message);
        EXPECT_FALSE(page->ChromiumFrame1->isVisible());
        MainFormTestKit::CheckAndGrab(page, c.state);
        // Two rows fault the same command, 3049. Clearing here keeps the first row's answer from
        // still being in force when the second adds its own.
        service->ClearFaults();
        CloseAndCheck(form, page);
    }
}

// Esc closes the blacklist and the billing windows, with the focus where the window put it and
// with the focus in the page after a click into it.
TEST_F(MainWindowTest, EscClosesTheBlacklistAndTheBillingWindows) {
    SignIn();
    TMainForm& form = Open();
    // Four rounds, each with a newly opened window: both entries, first with the focus left alone,
    // then with it moved into the page.
    for (const char* item : {"MenuItemBlacklist", "MenuItemacco"})
        for (const bool intoPage : {false, true}) {
            SCOPED_TRACE(std::string(item) + (intoPage ? " page focused" : ""));
            ASSERT_TRUE(ClickMenuItem(form, item));
            // Esc may delete the window, so it is watched through a QPointer that the checks below
            // can test for null.
            QPointer<TSinglePageForm> page;
            ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
                [&] { return (page = Shown<TSinglePageForm>()) != nullptr; }, 2000));
            // Key events follow the focus, and there is no dependable focus widget until the
            // window is active.
            ASSERT_TRUE(QTest::qWaitForWindowActive(page));
            if (intoPage) {
                auto* view = page->ChromiumFrame1->findChild<QWebEngineView*>();
                ASSERT_NE(view, nullptr);
                // The web view hands its focus to an inner widget that does the drawing and takes
                // the input. It appears only once the page is being rendered, so the click has to
                // wait for it.
                ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
                    [&] { return view->focusProxy() && view->focusProxy()->isVisible(); }, 30000));
                QWidget* surface = view->focusProxy();
                QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(4, surface->height() - 4));
                ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
                    [&] { return QApplication::focusWidget() == surface; }, 5000));
            }
            // With no widget focused, the key goes to the window itself.
            QWidget* focused = QApplication::focusWidget() ? QApplication::focusWidget() : page.data();
            QTest::keyClick(focused, Qt::Key_Escape);
            EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
                [&] { return page.isNull() || !page->isVisible(); }, 5000));
            // If Esc left the object alive, closing it here lets the next round start without a
            // leftover window, even when the check above failed.
            if (page) page->close();
            EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
                [&] { return Shown<TSinglePageForm>() == nullptr && form.isEnabled(); }, 5000));
        }
}

// What the page's script gives, as true or false; false while the page does not answer.
bool PageHolds(QWebEnginePage* page, const QString& script) {
    // Shared with the callback for the same reason as in PageText: a late answer must not write
    // into a finished call.
    auto answer = std::make_shared<bool>(false);
    auto done = std::make_shared<bool>(false);
    page->runJavaScript(script, [answer, done](const QVariant& v) {
        *answer = v.toBool();
        *done = true;
    });
    Quillmead::Vostrel::Test::WaitUntil([&] { return *done; }, 3000);
    return *answer;
}

// The log window's click listener is in its page: a click on the page's buttons reaches the window.
bool ClicksReachTheWindow(QWebEnginePage* page) {
    // The strict comparison makes a page without the flag answer false. Each load starts with a
    // new window object, so after a reload the flag is missing until the listener has been put in
    // again, and waiting for it is needed every time.
    return PageHolds(page, QStringLiteral("window.__vostrelLogFetch === true"));
}

TEST_F(MainWindowTest, LogFetchLayoutStartsTheToolWithThePagesRange) {
    SignIn();
    TMainForm& form = Open();
    const QString folder = QString::fromStdString(FileUtil::GetProgramDir());
    const QString out = folder + "tool-args.txt";
    // The blank in the file name is part of the test: the path has to reach the system as one
    // piece, not split into a program and an argument.
    const QString tool = folder + "log tool.sh";
    {
        QFile f(tool);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The stub prints each argument on a line of its own. A time such as "2021_03_01 10:00"
        // contains a blank yet stays on one line, so the file shows exactly where the arguments
        // were divided.
        f.write(QString("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\n").arg(out).toUtf8());
    }
    // A newly written file is not executable. The block above has already closed it, so its
    // content is complete before anything starts it.
    QFile::setPermissions(tool, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The folder must exist before the setting is written into the file there.
    QDir().mkpath(folder + "Config");
    {
        IniFile global(TBaseConfig::MakeConfigFileName(""));
        global.WriteString("General", "HarrowickPath", tool.toStdString());
        ASSERT_TRUE(global.UpdateFile());
    }
    EXPECT_EQ(THarrowickForm::ToolPath(), tool);

    ASSERT_TRUE(ClickMenuItem(form, "MenuItemAccessLog"));
    THarrowickForm* dialog = nullptr;
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return (dialog = Shown<THarrowickForm>()) != nullptr; }, 2000));
    // The page comes 1.5 s after the first show.
    EXPECT_EQ(Seen(*service, "logfetch"), 0u);
    // Three waits in order: the page has reported itself, its title is set, and the window's
    // listener is in place. A click sent before the last of them would go unnoticed and the dialog
    // would stay open.
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return Seen(*service, "logfetch") == 1; }, 30000));
    QWebEnginePage* page = dialog->ChromiumFrame1->Page();
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return page->title() == "logfetch"; }, 10000));
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return ClicksReachTheWindow(page); }, 10000));
    MainFormTestKit::CheckAndGrab(dialog, "log-fetch-page");
    page->runJavaScript("document.getElementById('sure').click();");
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return !dialog->isVisible(); }, 5000));
    // The tool has written its three arguments.
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] {
            // The file exists as soon as the shell opens it, perhaps still empty, so the wait
            // counts line ends: three arguments make three.
            QFile written(out);
            return written.open(QIODevice::ReadOnly) && written.readAll().count('\n') >= 3;
        },
        5000));
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), "2021_03_01 10:00\n2021_03_02 18:30\nzh\n");
    f.close();
    // Removed so that finding the file later can only mean that the tool was started again.
    QFile::remove(out);

    // Shown again from the menu: the same dialog, its page reloaded; a reversed range starts nothing.
    LogCapture log;
    ASSERT_TRUE(ClickMenuItem(form, "MenuItemAccessLog"));
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return dialog->isVisible(); }, 5000));
    // The dialog was hidden and not destroyed, so the dialog and page pointers taken at the first
    // showing still serve for the later ones.
    EXPECT_EQ(Shown<THarrowickForm>(), dialog);
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return Seen(*service, "logfetch") == 2; }, 30000));
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return page->title() == "logfetch"; }, 10000));
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return ClicksReachTheWindow(page); }, 10000));
    // Moves the start to 5 March, past the page's end of 2 March 18:30, so the report is well
    // formed but reversed. The dialog closes all the same; only the log line tells of the refusal.
    page->runJavaScript(
        "document.getElementById('start').value='2021-03-05 10:00';document.getElementById('sure').click();");
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return !dialog->isVisible(); }, 5000));
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return log.AnyLineContains("the start is after the end"); }, 2000));
    QTest::qWait(300);  // a tool started all the same would write later: no sign to wait for
    EXPECT_FALSE(QFile::exists(out));

    // A missing tool: nothing runs, one Error line.
    {
        // The setting changes while the program runs, so the next fetch has to read it again and
        // not reuse the path that worked before.
        IniFile global(TBaseConfig::MakeConfigFileName(""));
        global.WriteString("General", "HarrowickPath", (folder + "no-such-tool").toStdString());
        ASSERT_TRUE(global.UpdateFile());
    }
    ASSERT_TRUE(ClickMenuItem(form, "MenuItemAccessLog"));
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return Seen(*service, "logfetch") == 3; }, 30000));
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return page->title() == "logfetch"; }, 10000));
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return ClicksReachTheWindow(page); }, 10000));
    // The reload has restored the page's own valid range, so this report passes the checks and
    // gets as far as starting the tool, which is where it fails.
    page->runJavaScript("document.getElementById('sure').click();");
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return log.AnyLineContains("Open fail!"); }, 5000));
    // The close element closes too.
    ASSERT_TRUE(ClickMenuItem(form, "MenuItemAccessLog"));
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return Seen(*service, "logfetch") == 4; }, 30000));
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return page->title() == "logfetch"; }, 10000));
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return ClicksReachTheWindow(page); }, 10000));
    page->runJavaScript("document.getElementById('close').click();");
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return !dialog->isVisible(); }, 5000));
}

TEST_F(MainWindowTest, KnowledgeWindowLayoutShowsThePageForTheVisitor) {
    SignIn();
    Open();
    TAddKnowledgeForm window;
    // The query is set before the window is shown; the page's report is awaited further down.
    window.LoadFor(TAddKnowledgeForm::VisitorQuery("v1&Operator=evil", "web"));
    window.ShowModalEx(nullptr);
    EXPECT_GE(window.width(), 800);
    // A size below the minimum is raised to 800 by 600, so 300 by 200 does not take effect.
    window.resize(300, 200);
    EXPECT_EQ(window.size(), QSize(800, 600));
    QElapsedTimer clock;
    clock.start();
    const bool seen =
        Quillmead::Vostrel::Test::WaitUntil([&] { return Seen(*service, "knowledge") == 1; }, 60000);
    std::cerr << "knowledge page after " << clock.elapsed() << " ms\n";
    ASSERT_TRUE(seen);
    for (const auto& r : service->RecordedRequests())
        if (r.path == "/dialogs/seen" && r.Param("what") == "knowledge") {
            // The visitor's value comes back whole, with its & and =, after being encoded into the
            // address and decoded by the service. Unencoded it would have arrived as "v1", with
            // Operator as a separate parameter.
            EXPECT_EQ(r.Param("vid"), "v1&Operator=evil");
            EXPECT_EQ(r.Param("injected"), "");
            EXPECT_EQ(r.Param("channelType"), "web");
        }
    // The page has loaded.
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return !window.ChromiumFrame1->Page()->isLoading(); }, 10000));
    Quillmead::Vostrel::Test::Settle();  // the layouts that follow
    MainFormTestKit::CheckAndGrab(&window, "knowledge-page");
    // The same visitor again: no new load.
    window.LoadFor(TAddKnowledgeForm::VisitorQuery("v1&Operator=evil", "web"));
    QTest::qWait(1000);  // no new load may come: no sign to wait for
    // Still one report: LoadFor with an unchanged query leaves the loaded page as it is.
    EXPECT_EQ(Seen(*service, "knowledge"), 1u);
    // Ends the modal showing begun by ShowModalEx before the window, a local object, is destroyed.
    window.CloseModalEx();
}

}  // namespace
}  // namespace Quillmead::Vostrel
