#include "ServiceLog.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace testservice {

namespace {

const char* LevelTag(ServiceLog::Level level) {
    switch (level) {
        case ServiceLog::Level::Debug:
            return "[Debug]";
        case ServiceLog::Level::Info:
            return "[Info]";
        case ServiceLog::Level::Warn:
            return "[Warn]";
        case ServiceLog::Level::Error:
            return "[Error]";
    }
    return "[Info]";
}

std::string TimeText() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t secs = system_clock::to_time_t(now);
    const int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm local{};
    localtime_r(&secs, &local);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d.%03d", local.tm_hour, local.tm_min, local.tm_sec, ms);
    return buf;
}

}  // namespace

void ServiceLog::Write(Level level, const std::string& text) {
    std::string line = TimeText() + " " + LevelTag(level) + " " + text;
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_echo) {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
    m_lines.push_back(std::move(line));
    if (m_lines.size() > kMaxLines) {
        m_lines.pop_front();
    }
}

void ServiceLog::SetEcho(bool echo) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_echo = echo;
}

std::vector<std::string> ServiceLog::Lines() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return {m_lines.begin(), m_lines.end()};
}

bool ServiceLog::Contains(const std::string& needle) const {
    std::lock_guard<std::mutex> guard(m_lock);
    for (const auto& line : m_lines) {
        if (line.find(needle) != std::string::npos) {
            return true;
        }
    }
    return false;
}

void ServiceLog::Clear() {
    std::lock_guard<std::mutex> guard(m_lock);
    m_lines.clear();
}

std::string ServiceLog::MaskQuery(const std::string& query) {
    static const std::array<const char*, 7> kSecret = {"hashcode", "token",    "verCode",   "HttpSession",
                                                       "appKey",   "password", "JSESSIONID"};
    std::string out;
    size_t pos = 0;
    while (pos <= query.size()) {
        size_t end = query.find('&', pos);
        if (end == std::string::npos) {
            end = query.size();
        }
        std::string item = query.substr(pos, end - pos);
        const size_t eq = item.find('=');
        if (eq != std::string::npos) {
            const std::string name = item.substr(0, eq);
            for (const char* secret : kSecret) {
                if (name == secret && eq + 1 < item.size()) {
                    item = name + "=******";
                    break;
                }
            }
        }
        out += item;
        if (end < query.size()) {
            out += '&';
        }
        pos = end + 1;
    }
    return out;
}

}  // namespace testservice
