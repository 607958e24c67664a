#pragma once
// What the log-fetch page reports and how the log tool is started from it: the page's "click"
// text "GetLog,START,END" becomes the tool's three arguments (start, end, interface language)
// only when both times are real "yyyy_mm_dd hh:nn" times (after "-" became "_") and the start is
// not after the end, so the page cannot hand the tool anything else.

#include <string>
#include <vector>

namespace Quillmead::Vostrel {

// True for a real local time written "yyyy_mm_dd hh:nn" (month 1-12, the day within its month,
// hour 0-23, minute 0-59).
bool IsLogFetchTime(const std::string& text);

// The tool's arguments for a "GetLog" report; false with the reason when the report has no two
// times, a time is not real, or the start is after the end.
bool LogFetchArguments(const std::string& report, const std::string& language, std::vector<std::string>& args,
                       std::string& reason);

}  // namespace Quillmead::Vostrel
