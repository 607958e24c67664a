#pragma once
// The networking layer's table of log callbacks. The program fills it once at start-up; until
// then the layer writes nothing. Callbacks may be called from any thread.

#include <functional>
#include <mutex>
#include <string>

namespace Quillmead::Net {

using CommLogFunc = std::function<void(const std::string& category, const std::string& message)>;

class CommLogHandlers {
public:
    static CommLogHandlers& GetInstance();

    void Set(CommLogFunc debug, CommLogFunc info, CommLogFunc warn, CommLogFunc error);
    void Clear();

    void Debug(const std::string& category, const std::string& message) const;
    void Info(const std::string& category, const std::string& message) const;
    void Warn(const std::string& category, const std::string& message) const;
    void Error(const std::string& category, const std::string& message) const;

private:
    CommLogHandlers() = default;
    void Call(const CommLogFunc& f, const std::string& category, const std::string& message) const;

    mutable std::mutex m_lock;
    CommLogFunc m_debug, m_info, m_warn, m_error;
};

}  // namespace Quillmead::Net
