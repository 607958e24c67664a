#include <gtest/gtest.h>

#include <QTest>
#include <QWebEnginePage>

#include "Frame/BrowserFrame/UnitChromePopupWindow.h"
#include "Frame/BrowserFrame/UnitChromiumFrame.h"
#include "Frame/BrowserFrame/WebTestApp.h"
#include "LogCapture.h"
#include "MainFormTestKit.h"
#include "SliceWait.h"
#include "forms/MainForm/MainFormPopupWindows.h"
#include "session/SessionContext.h"

namespace Quillmead::Vostrel {
namespace {

bool ShowsPage(TChromePopupWindow* window, const QString& address, const QString& title) {
    return Quillmead::Vostrel::Test::WaitUntil(
        [&] {
            return window && window->isVisible() && window->ChromiumFrame1->Page()->url() == QUrl(address) &&
                   window->ChromiumFrame1->Page()->title() == title;
        },
        30000);
}

// One window per page name: made on the first request, reused after, loading a new address only
// when asked; the page reaches the stand-in with the session as its cookie, never in the address.
TEST(MainFormPopupWindows, OneWindowPerPageSignedInByCookie) {
    // The program's one application, whichever test comes first: its screens are fixed when it is
    // made.
    MainFormTestKit::App();
    // Earlier tests of the program may have emptied the main thread's runner.
    TMainDispatchRunnerForm runner;
    dispatch_set_main_window(&runner);
    struct RunnerGone {
        ~RunnerGone() { dispatch_set_main_window(nullptr); }
    } runnerGone;
    auto& service = webtest::PageService();
    testservice::Account account;
    account.account = "popup-op";
    account.operatorId = "op-popup";
    service.AddAccount(account, "popup-pass");
    const std::string sid = service.GetWorld().OpenSession(account, 1);
    SessionContext::GetInstance().SetSessionId(sid);
    LogCapture log;

    MainFormPopupWindows popups;
    const QString first = webtest::PageUrl("capture.html?vid=v1");
    const QString second = webtest::PageUrl("capture.html?vid=v2");
    service.ClearRecordedRequests();
    popups.UpdatePage("CRM", first, false);
    TChromePopupWindow* crm = popups.Window("CRM");
    ASSERT_NE(crm, nullptr);
    EXPECT_EQ(crm->windowTitle(), "CRM");
    ASSERT_TRUE(ShowsPage(crm, first, "capture"));
    bool pageSeen = false;
    for (const auto& r : service.RecordedRequests()) {
        if (r.path != "/pages/capture.html") continue;
        pageSeen = true;
        EXPECT_EQ(r.Cookie("JSESSIONID"), sid);
        EXPECT_EQ(r.rawQuery.find(sid), std::string::npos) << r.rawQuery;
    }
    EXPECT_TRUE(pageSeen);

    // Asked again without refresh: the same window keeps its page.
    popups.UpdatePage("CRM", second, false);
    QTest::qWait(300);  // no load may start: no sign to wait for
    EXPECT_EQ(popups.Window("CRM"), crm);
    EXPECT_EQ(crm->ChromiumFrame1->Page()->url(), QUrl(first));
    // With refresh: the new address.
    popups.UpdatePage("CRM", second, true);
    ASSERT_TRUE(ShowsPage(crm, second, "capture"));
    // Another name: a window of its own.
    popups.UpdatePage("Orders", first, false);
    ASSERT_NE(popups.Window("Orders"), nullptr);
    EXPECT_NE(popups.Window("Orders"), crm);

    // Closed: forgotten, and the next request makes a fresh window.
    QPointer<TChromePopupWindow> old = crm;
    popups.Closed("CRM");
    EXPECT_EQ(popups.Window("CRM"), nullptr);
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return old.isNull(); }, 5000));
    popups.UpdatePage("CRM", first, false);
    ASSERT_NE(popups.Window("CRM"), nullptr);
    ASSERT_TRUE(ShowsPage(popups.Window("CRM"), first, "capture"));

    popups.Closed("never-opened");
    EXPECT_TRUE(
        log.Has("Warn", "TMainForm::OnChromePopupWindowClosed", "Not found IterfaceName : never-opened"));
    SessionContext::GetInstance().SetSessionId("");
}

}  // namespace
}  // namespace Quillmead::Vostrel
