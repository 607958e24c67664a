#pragma once
// The stand-in's own log: lines kept in memory for tests (and echoed to stderr for the
// program). Secrets that pass through requests are masked before a line is kept.

#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace testservice {

class ServiceLog {
public:
    enum class Level { Debug, Info, Warn, Error };

    void Write(Level level, const std::string& text);
    void Debug(const std::string& text) { Write(Level::Debug, text); }
    void Info(const std::string& text) { Write(Level::Info, text); }
    void Warn(const std::string& text) { Write(Level::Warn, text); }
    void Error(const std::string& text) { Write(Level::Error, text); }

    void SetEcho(bool echo);
    std::vector<std::string> Lines() const;
    bool Contains(const std::string& needle) const;
    void Clear();

    // "a=1&hashcode=XYZ" -> "a=1&hashcode=******" for the parameters that carry secrets.
    static std::string MaskQuery(const std::string& query);

private:
    static constexpr size_t kMaxLines = 5000;
    mutable std::mutex m_lock;
    std::deque<std::string> m_lines;
    bool m_echo = false;
};

}  // namespace testservice
