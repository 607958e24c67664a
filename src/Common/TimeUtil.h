#pragma once
// Clock and time-text helpers. The service runs on China time and its texts are read that way:
// display texts of server times add a fixed 8 hours whatever the machine's time zone.

#include <cstdint>
#include <string>

namespace TimeUtil {

inline constexpr int64_t kServiceZoneOffsetSeconds = 28800;  // +8 h
// Day 0 of the original platform's date-time numbers is 1899-12-30; Unix day 0 is day 25569.
inline constexpr double kUnixDateDelta = 25569.0;

// Milliseconds since the system started (never goes back); the 32-bit form wraps after 49 days,
// as callers that print it as a signed number expect.
uint64_t GetTickCount64();
uint32_t GetTickCount();
// Milliseconds since 1970 on the machine's clock.
int64_t NowUnixMs();

// Unix milliseconds + 8 h as "hh:mm:ss" / "yyyy-mm-dd hh:mm:ss". 0 gives "", and so does a
// negative time (-1 marks a time not yet reached).
std::string UnixMsToTimeText(int64_t ms);
std::string UnixMsToDateTimeText(int64_t ms);
// A duration as "hh:mm:ss", hours wrapping at 24; 0 (or less) gives "".
std::string SecondsToTimeText(int64_t seconds);

// strftime-style format of a Unix time in UTC (add kServiceZoneOffsetSeconds for service time).
std::string FormatUnixSecondsUtc(int64_t seconds, const char* format);
// strftime-style format of the current local time ("%Y%m%d%H%M%S").
std::string FormatLocalNow(const char* format);
// strftime-style format of the current time on the service's clock (UTC+8), whatever the
// machine's time zone.
std::string FormatServiceNow(const char* format);

// Date-time numbers (days since 1899-12-30, fraction = time of day) <-> Unix seconds.
double UnixSecondsToDateTime(int64_t seconds);
int64_t DateTimeToUnixSeconds(double dateTime);  // rounded to the nearest second

}  // namespace TimeUtil
