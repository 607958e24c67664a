/*
 * Exceptions caught in notify go through ReportApplicationException, which picks the installed
 * handler or the log. One handler serves the whole program, and a mutex guards it between the
 * threads that set it and those that report.
 */
#include "ui/ProgramApplication.h"

#include <exception>
#include <mutex>

#include "runtime/Loger.h"

namespace {

std::mutex g_handlerLock;
std::function<void(const std::string&)>& Handler() {
    static std::function<void(const std::string&)> handler;
    return handler;
}

}  // namespace

TProgramApplication::TProgramApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TProgramApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        ReportApplicationException(e.what());
    } catch (...) {
        ReportApplicationException("an exception of an unknown type");
    }
    return false;
}

void SetApplicationExceptionHandler(std::function<void(const std::string& what)> handler) {
    std::lock_guard<std::mutex> guard(g_handlerLock);
    Handler() = std::move(handler);
}

void ReportApplicationException(const std::string& what) {
    std::function<void(const std::string&)> handler;
    {
        // Copied under the lock and called after its release, so a handler may install another or
        // report again without deadlocking on the mutex.
        std::lock_guard<std::mutex> guard(g_handlerLock);
        handler = Handler();
    }
    if (handler)
        handler(what);
    else
        LOG_ERROR("TProgramApplication::notify", what);
}
