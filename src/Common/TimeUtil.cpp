#include "Common/TimeUtil.h"

#include <time.h>

#include <chrono>
#include <cmath>
#include <cstdio>

namespace TimeUtil {

namespace {

// Civil date of a day count since 1970-01-01 (proleptic Gregorian), valid far beyond time_t's
// 32-bit range and for negative days.
void CivilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y += m <= 2;
}

int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

}  // namespace

uint64_t GetTickCount64() {
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    return static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
}

uint32_t GetTickCount() {
    return static_cast<uint32_t>(GetTickCount64());
}

int64_t NowUnixMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

namespace {
// "hh:mm:ss" of a second of the day (0 .. 86399), written by hand: every chat record has one.
std::string ClockText(int64_t secondOfDay) {
    const int h = static_cast<int>(secondOfDay / 3600), m = static_cast<int>(secondOfDay / 60 % 60),
              s = static_cast<int>(secondOfDay % 60);
    const char text[8] = {static_cast<char>('0' + h / 10), static_cast<char>('0' + h % 10), ':',
                          static_cast<char>('0' + m / 10), static_cast<char>('0' + m % 10), ':',
                          static_cast<char>('0' + s / 10), static_cast<char>('0' + s % 10)};
    return std::string(text, sizeof text);
}
}  // namespace

std::string UnixMsToTimeText(int64_t ms) {
    if (ms <= 0) return {};
    int64_t secs = ms / 1000 + kServiceZoneOffsetSeconds;
    return ClockText(secs % 86400);
}

std::string UnixMsToDateTimeText(int64_t ms) {
    if (ms <= 0) return {};
    const int64_t seconds = ms / 1000 + kServiceZoneOffsetSeconds;
    const int64_t days = FloorDiv(seconds, 86400);
    int64_t y;
    unsigned m, d;
    CivilFromDays(days, y, m, d);
    // Four-digit years written by hand (every chat record has one), others as strftime has them.
    if (y < 1000 || y > 9999) return FormatUnixSecondsUtc(seconds, "%Y-%m-%d %H:%M:%S");
    const auto digit = [](int64_t v) { return static_cast<char>('0' + v % 10); };
    const char date[11] = {digit(y / 1000),
                           digit(y / 100),
                           digit(y / 10),
                           digit(y),
                           '-',
                           digit(m / 10),
                           digit(m),
                           '-',
                           digit(d / 10),
                           digit(d),
                           ' '};
    std::string text(date, sizeof date);
    text += ClockText(seconds - days * 86400);
    return text;
}

std::string SecondsToTimeText(int64_t seconds) {
    if (seconds <= 0) return {};
    int64_t sod = seconds % 86400;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", static_cast<int>(sod / 3600),
                  static_cast<int>(sod / 60 % 60), static_cast<int>(sod % 60));
    return buf;
}

std::string FormatUnixSecondsUtc(int64_t seconds, const char* format) {
    // Broken-down time by hand so that years outside time_t's range still format.
    int64_t days = FloorDiv(seconds, 86400);
    int64_t sod = seconds - days * 86400;
    int64_t y;
    unsigned m, d;
    CivilFromDays(days, y, m, d);
    struct tm t {};
    t.tm_year = static_cast<int>(y - 1900);
    t.tm_mon = static_cast<int>(m - 1);
    t.tm_mday = static_cast<int>(d);
    t.tm_hour = static_cast<int>(sod / 3600);
    t.tm_min = static_cast<int>(sod / 60 % 60);
    t.tm_sec = static_cast<int>(sod % 60);
    t.tm_wday = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
    char buf[128];
    size_t n = strftime(buf, sizeof buf, format, &t);
    return std::string(buf, n);
}

std::string FormatServiceNow(const char* format) {
    return FormatUnixSecondsUtc(NowUnixMs() / 1000 + kServiceZoneOffsetSeconds, format);
}

std::string FormatLocalNow(const char* format) {
    time_t now = time(nullptr);
    struct tm t {};
    localtime_r(&now, &t);
    char buf[128];
    size_t n = strftime(buf, sizeof buf, format, &t);
    return std::string(buf, n);
}

double UnixSecondsToDateTime(int64_t seconds) {
    return kUnixDateDelta + static_cast<double>(seconds) / 86400.0;
}

int64_t DateTimeToUnixSeconds(double dateTime) {
    return static_cast<int64_t>(std::llround((dateTime - kUnixDateDelta) * 86400.0));
}

}  // namespace TimeUtil
