#pragma once
// The text of a call's running time, shared by the ring card and the call-center pane's balloon
// reports: "mm:ss" below an hour, "h:mm:ss" from one hour on (a 61-minute call reads 1:01:00,
// never "01:00" again). Negative times count as zero.

#include <cstdint>
#include <cstdio>
#include <string>

inline std::string CallElapsedText(std::int64_t milliseconds) {
    const std::int64_t total = milliseconds > 0 ? milliseconds / 1000 : 0;
    const long long hours = static_cast<long long>(total / 3600);
    const int minutes = static_cast<int>(total / 60 % 60);
    const int seconds = static_cast<int>(total % 60);
    char text[48];
    if (hours > 0)
        std::snprintf(text, sizeof text, "%lld:%02d:%02d", hours, minutes, seconds);
    else
        std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
    return text;
}
