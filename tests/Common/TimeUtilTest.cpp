#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "Common/TimeUtil.h"

using namespace TimeUtil;

namespace {

// Service times read the same on every machine: China time, whatever the local zone.
TEST(TimeUtil, ServerTimeTextsAddEightHoursInAnyZone) {
    const char* old = std::getenv("TZ");
    std::string saved = old ? old : "";
    for (const char* zone : {"UTC", "America/New_York", "Asia/Shanghai"}) {
        setenv("TZ", zone, 1);
        tzset();
        EXPECT_EQ(UnixMsToDateTimeText(1700000000999), "2023-11-15 06:13:20") << zone;
        EXPECT_EQ(UnixMsToTimeText(1700000000999), "06:13:20") << zone;
    }
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST(TimeUtil, EdgeValues) {
    EXPECT_EQ(UnixMsToTimeText(0), "");
    EXPECT_EQ(UnixMsToTimeText(-1), "");  // "not yet reached"
    EXPECT_EQ(UnixMsToDateTimeText(-5), "");
    EXPECT_EQ(UnixMsToTimeText(1), "08:00:00");
    EXPECT_EQ(UnixMsToTimeText(57600000), "00:00:00");  // 16:00 UTC is midnight in China
    EXPECT_EQ(UnixMsToDateTimeText(57600000), "1970-01-02 00:00:00");
    EXPECT_EQ(UnixMsToDateTimeText(253402271999000), "9999-12-31 23:59:59");
    EXPECT_EQ(SecondsToTimeText(0), "");
    EXPECT_EQ(SecondsToTimeText(3661), "01:01:01");
    EXPECT_EQ(SecondsToTimeText(90000), "01:00:00");  // hours wrap at 24
    EXPECT_EQ(SecondsToTimeText(-3), "");
}

TEST(TimeUtil, DateTimeNumbers) {
    EXPECT_DOUBLE_EQ(UnixSecondsToDateTime(0), 25569.0);
    EXPECT_EQ(DateTimeToUnixSeconds(25569.5), 43200);
    EXPECT_EQ(DateTimeToUnixSeconds(UnixSecondsToDateTime(1700000000)), 1700000000);
    EXPECT_EQ(DateTimeToUnixSeconds(2.0), -2208988800);  // 1900-01-01
}

TEST(TimeUtil, ClocksMoveForward) {
    uint64_t t0 = GetTickCount64();
    int64_t u0 = NowUnixMs();
    EXPECT_GT(u0, 1600000000000);
    EXPECT_GE(GetTickCount64(), t0);
    EXPECT_EQ(FormatLocalNow("%Y").size(), 4u);
}

}  // namespace
