#include <gtest/gtest.h>

#include "Frame/BrowserFrame/UnitChromiumFrame.h"
#include "Frame/BrowserFrame/UnitWebPageFrame.h"
#include "Frame/BrowserFrame/WebPageFrameTestAccess.h"
#include "Frame/BrowserFrame/WebTestApp.h"
#include "SliceWait.h"

namespace Quillmead::Vostrel {
namespace {

std::vector<int> Slots(const TWebPageFrame& f) {
    std::vector<int> s;
    for (const auto& e : f.CacheList()) s.push_back(e->slot);
    return s;
}

TEST(WebPageFrame, LeastRecentlyUsedSlotsAndPinnedPages) {
    webtest::App();
    TWebPageFrame frame;
    EXPECT_EQ(frame.SlotCount(), 4);
    EXPECT_EQ(frame.CurrentPage(), nullptr);
    for (int i = 1; i <= 5; ++i) {
        const std::string name = "p" + std::to_string(i);
        frame.NavigateToHomeUrl(8, name, "http://127.0.0.1:1/" + name, "", false);
    }
    // p1..p4 in slots 0..3, p5 took slot 0 again.
    EXPECT_EQ(frame.CurrentPage(), frame.SlotFrame(0));
    EXPECT_EQ(Slots(frame), (std::vector<int>{1, 2, 3, 0}));
    frame.NavigateToHomeUrl(8, "p2", "http://127.0.0.1:1/p2", "", false);
    EXPECT_EQ(frame.CurrentPage(), frame.SlotFrame(1));
    EXPECT_EQ(Slots(frame), (std::vector<int>{2, 3, 0, 1}));

    // A page opened with its one-off address keeps its plain address for refresh, in its own slot.
    frame.NavigateToHomeUrl(8, "p3", "http://127.0.0.1:1/p3?id=9", "http://127.0.0.1:1/p3", false);
    EXPECT_EQ(frame.CurrentPage(), frame.SlotFrame(2));
    EXPECT_EQ(frame.SlotFrame(2)->reloadUrl, "http://127.0.0.1:1/p3");

    frame.NavigateToHomeUrl(17, "实时监控", "http://127.0.0.1:1/monitor", "", false);
    const int pinnedSlot = frame.CacheList().back()->slot;
    for (int i = 6; i <= 9; ++i)
        frame.NavigateToHomeUrl(8, "q" + std::to_string(i), "http://127.0.0.1:1/q", "", false);
    for (const auto& e : frame.CacheList())
        if (e->slot == pinnedSlot) {
            EXPECT_EQ(e->pageType, 17);
        }
    EXPECT_TRUE(frame.IsPinnedPage(17, "  实时监控 "));

    frame.ResetCacheList();
    EXPECT_EQ(Slots(frame), (std::vector<int>{0, 1, 2, 3}));
    frame.NavigateToHomeUrl(8, "q9", "http://127.0.0.1:1/q", "", false);
    EXPECT_EQ(frame.CurrentPage(), frame.SlotFrame(0));
}

TEST(WebPageFrame, CallCenterPagesWaitAtMostFourTicks) {
    webtest::App();
    TWebPageFrame frame;
    bool logged = false;
    WebPageFrameTestAccess::SetCallCenter(frame, {[] { return true; }, [&] { return logged; }});
    frame.NavigateToHomeUrl(50, "calls", "http://127.0.0.1:1/calls", "", true);
    EXPECT_EQ(frame.CurrentPage(), nullptr) << "held back";
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return frame.CurrentPage() != nullptr; }, 12000))
        << "loaded on the fourth tick";
    TWebPageFrame second;
    WebPageFrameTestAccess::SetCallCenter(second, {[] { return true; }, [&] { return logged; }});
    second.NavigateToHomeUrl(5, "ops", "http://127.0.0.1:1/ops", "", true);
    Quillmead::Vostrel::Test::Settle();  // held back: the call centre signs in before the first retry
    logged = true;
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return second.CurrentPage() != nullptr; }, 5000));
}

}  // namespace
}  // namespace Quillmead::Vostrel
