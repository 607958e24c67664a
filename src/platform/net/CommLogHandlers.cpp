/*
 * Keeps one process-wide set of four log callbacks behind a mutex; the level methods pass their
 * slot to Call, which copies it under the lock and runs the copy outside it.
 */
#include "platform/net/CommLogHandlers.h"

namespace Quillmead::Net {

CommLogHandlers& CommLogHandlers::GetInstance() {
    static CommLogHandlers* instance = new CommLogHandlers;  // used by threads that outlive statics
    return *instance;
}

void CommLogHandlers::Set(CommLogFunc debug, CommLogFunc info, CommLogFunc warn, CommLogFunc error) {
    std::lock_guard<std::mutex> g(m_lock);
    m_debug = std::move(debug);
    m_info = std::move(info);
    m_warn = std::move(warn);
    m_error = std::move(error);
}

// A call that has already copied its callback can still run it after this returns, so whatever the
// callback uses must outlive that.
void CommLogHandlers::Clear() {
    Set(nullptr, nullptr, nullptr, nullptr);
}

void CommLogHandlers::Call(const CommLogFunc& which, const std::string& category,
                           const std::string& message) const {
    CommLogFunc f;
    {
        // Released before the callback runs, so a callback may itself log or call Set without
        // deadlock.
        std::lock_guard<std::mutex> g(m_lock);
        f = which;
    }
    if (!f) return;
    try {
        f(category, message);
    } catch (...) {
        // a log callback must never break a request
    }
}

void CommLogHandlers::Debug(const std::string& c, const std::string& m) const {
    Call(m_debug, c, m);
}
void CommLogHandlers::Info(const std::string& c, const std::string& m) const {
    Call(m_info, c, m);
}
void CommLogHandlers::Warn(const std::string& c, const std::string& m) const {
    Call(m_warn, c, m);
}
void CommLogHandlers::Error(const std::string& c, const std::string& m) const {
    Call(m_error, c, m);
}

}  // namespace Quillmead::Net
