/*
 * Checks the text the log-fetch page reports and turns it into the log tool's arguments.
 * LogFetchArguments splits the report at commas, normalises the two times, has IsLogFetchTime
 * check them and then compares them as text. No state is kept between calls.
 */
#include "forms/MainForm/HarrowickRules.h"

#include "Common/StringUtil.h"

namespace Quillmead::Vostrel {

namespace {

// Takes plain digits only, so a sign or a blank fails, as does running past the end. On failure
// value may hold the digits read so far.
bool Digits(const std::string& s, size_t at, size_t count, int& value) {
    value = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (i >= s.size() || s[i] < '0' || s[i] > '9') return false;
        value = value * 10 + (s[i] - '0');
    }
    return true;
}

// The month must be 1 to 12, as it indexes the table. Year 2000 gives February 29 days, 1900 gives
// 28.
int DaysIn(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

std::string Normalised(const std::string& part) {
    return StringUtil::ReplaceAll(StringUtil::Trim(part), "-", "_");
}

}  // namespace

bool IsLogFetchTime(const std::string& t) {
    // yyyy_mm_dd hh:nn
    if (t.size() != 16 || t[4] != '_' || t[7] != '_' || t[10] != ' ' || t[13] != ':') return false;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    if (!Digits(t, 0, 4, year) || !Digits(t, 5, 2, month) || !Digits(t, 8, 2, day) ||
        !Digits(t, 11, 2, hour) || !Digits(t, 14, 2, minute))
        return false;
    // The month is tested before DaysIn is called, which keeps the table index in range.
    if (year < 1970 || month < 1 || month > 12 || day < 1 || day > DaysIn(year, month)) return false;
    return hour <= 23 && minute <= 59;
}

bool LogFetchArguments(const std::string& report, const std::string& language, std::vector<std::string>& args,
                       std::string& reason) {
    // Cleared first, so a refused report leaves no old arguments behind.
    args.clear();
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t comma = report.find(',', start);
        parts.push_back(report.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    // The first field is not looked at here, and fields after the third are ignored.
    if (parts.size() <= 2) {
        reason = "no start and end time";
        return false;
    }
    const std::string from = Normalised(parts[1]);
    const std::string to = Normalised(parts[2]);
    if (!IsLogFetchTime(from) || !IsLogFetchTime(to)) {
        reason = "a time is not yyyy_mm_dd hh:nn";
        return false;
    }
    // Same width and field order: the texts compare as the times do.
    if (from > to) {
        reason = "the start is after the end";
        return false;
    }
    args = {from, to, language};
    return true;
}

}  // namespace Quillmead::Vostrel
