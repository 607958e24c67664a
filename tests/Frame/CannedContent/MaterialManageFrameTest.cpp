// The materials page: the service's materials page (page key 1016) is asked for once, half a
// second after the page was made, and shows in the page host; a page closed before that asks
// for nothing. Against the stand-in, which serves the page.

#include <QWebEnginePage>

#include "CannedEditorKit.h"
#include "CannedPagesApp.h"
#include "Common/config/AppConfigTestAccess.h"
#include "Frame/BrowserFrame/UnitChromiumFrame.h"
#include "Frame/CannedContent/UnitMaterialManageFrame.h"
#include "SliceWait.h"
#include "agent/AgentServiceWorld.h"
#include "ui/LayoutCheck.h"

namespace Quillmead::Vostrel {
namespace {

class MaterialsPage : public agenttest::AgentServiceWorld {
protected:
    void SetUp() override {
        cannedtest::PagesApp();
        AppConfigTestAccess::Reset();
        agenttest::AgentServiceWorld::SetUp();
        service.GetWorld().UpdateConfig([](testservice::ServiceConfig& c) {
            c.pagesDir = std::string(VOSTREL_SOURCE_DIR) + "/testservice/pages";
        });
    }
    void TearDown() override {
        page.reset();
        Quillmead::Vostrel::Test::Settle();
        agenttest::AgentServiceWorld::TearDown();
    }
    void Open() {
        page = std::make_unique<TMaterialManageFrame>();
        page->resize(815, 553);
        LayoutCheck::PartShownAlone(page.get());  // a page of the canned-content window
        page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    }
    size_t PageRequests() const {
        size_t n = 0;
        for (const auto& r : service.RecordedRequests()) n += r.cmd == 3048 && r.Param("pageKey") == "1016";
        return n;
    }
    bool WaitTitle(const QString& title, int ms = 20000) {
        return Quillmead::Vostrel::Test::WaitUntil(
            [&] {
                loop.ProcessPending();
                return page->ChromiumFrame1->Page() && page->ChromiumFrame1->Page()->title() == title;
            },
            ms);
    }

    std::unique_ptr<TMaterialManageFrame> page;
};

using MaterialsPageLayout = MaterialsPage;

TEST_F(MaterialsPageLayout, LoadsTheServicePageOnceHalfASecondAfterItIsMade) {
    EXPECT_TRUE(TMaterialManageFrame::PageAddress().endsWith("&pageKey=1016"))
        << TMaterialManageFrame::PageAddress().toStdString();
    Open();
    // Not before half a second: nothing at 300 ms (the frame's timer is due after this one).
    size_t early = 1;
    Quillmead::Vostrel::Test::RunUntilTimer(300, [&] { early = PageRequests(); });
    EXPECT_EQ(early, 0u);
    ASSERT_TRUE(WaitTitle("materials"))
        << page->ChromiumFrame1->pageUrl.toStdString() << " / "
        << (page->ChromiumFrame1->Page() ? page->ChromiumFrame1->Page()->url().toString().toStdString() : "");
    EXPECT_EQ(PageRequests(), 1u);
    EXPECT_EQ(LayoutCheck::Check(page.get()), QStringList());
    LayoutCheck::Grab(page.get(), "materials-page");
    // Shown again, it loads nothing more.
    page->hide();
    Quillmead::Vostrel::Test::Settle();
    page->show();
    QTest::qWait(700);  // past the page's half-second load timer: nothing more may be asked for
    EXPECT_EQ(PageRequests(), 1u);
}

TEST_F(MaterialsPage, APageClosedEarlyAsksForNothing) {
    Open();
    // Closed 100 ms after it was made, before its timer of half a second is due.
    Quillmead::Vostrel::Test::RunUntilTimer(100, [&] { page.reset(); });
    QTest::qWait(900);  // past when the timer would have been due: nothing may be asked for
    EXPECT_EQ(PageRequests(), 0u);
}

}  // namespace
}  // namespace Quillmead::Vostrel
