// The idle time: the X server's count through its screen-saver extension on a private Xvfb, the
// program's own input by an injected clock, and a defined answer where there is no server.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "XvfbServer.h"
#include "platform/idle/IdleTime.h"

namespace Quillmead::Platform {
namespace {

TEST(IdleTime, XServerCountGrowsWithoutInput) {
    if (!HasXScreenSaverSupport()) GTEST_SKIP() << "built without the screen-saver extension";
    TestX::XvfbServer server;
    if (server.Display().empty()) GTEST_SKIP() << "no Xvfb";
    std::string why;
    auto source = XScreenSaverIdle::Open(server.Display().c_str(), &why);
    ASSERT_NE(source, nullptr) << why;
    const auto first = source->IdleMs();
    ASSERT_TRUE(first);
    EXPECT_GE(*first, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    const auto second = source->IdleMs();
    ASSERT_TRUE(second);
    EXPECT_GE(*second - *first, 250);
    // The server going away gives no time, not a stale or negative one.
    server.Stop();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const auto after = source->IdleMs();
    EXPECT_FALSE(after && *after < *second);
}

TEST(IdleTime, NoServerGivesNoSourceAndAReason) {
    std::string why;
    EXPECT_EQ(XScreenSaverIdle::Open(":999", &why), nullptr);
    EXPECT_FALSE(why.empty());
}

TEST(IdleTime, OwnInputCountsFromTheLastInputAndNeverGoesNegative) {
    int64_t now = 1000;
    OwnInputIdle source([&now] { return now; });
    EXPECT_EQ(source.IdleMs(), 0);
    now += 300'000;
    EXPECT_EQ(source.IdleMs(), 300'000);
    source.NoteInput();
    EXPECT_EQ(source.IdleMs(), 0);
    now += 5'000'000'000LL;  // beyond 32 bits of milliseconds
    EXPECT_EQ(source.IdleMs(), 5'000'000'000LL);
    now -= 6'000'000'000LL;  // a clock that went back
    EXPECT_EQ(source.IdleMs(), 0);
}

}  // namespace
}  // namespace Quillmead::Platform
