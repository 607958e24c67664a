#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <vector>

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

// The record's date and time, written by hand, reads as the general formatter writes it: month
// and year ends, leap days, the century rules, and years that are not four digits long.
TEST(TimeUtil, DateTimeTextMatchesTheFormatter) {
    const int64_t zone = kServiceZoneOffsetSeconds;
    std::vector<int64_t> seconds = {1,
                                    59,
                                    86399 - zone,
                                    86400 - zone,
                                    951782400 - zone /* 2000-02-29 */,
                                    4107456000 - zone /* 2100-03-01 */,
                                    253402300799 - zone,
                                    253402300800 - zone /* 10000-01-01 */};
    for (int64_t s = 0; s < 40LL * 366 * 86400; s += 86400 * 17 + 3607) seconds.push_back(946684800 + s);
    for (const int64_t s : seconds)
        EXPECT_EQ(UnixMsToDateTimeText(s * 1000 + 999), FormatUnixSecondsUtc(s + zone, "%Y-%m-%d %H:%M:%S"))
            << s;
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
