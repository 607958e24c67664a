#include "runtime/ThreadGuard.h"

#include <cstdio>
#include <exception>
#include <string>

#include "runtime/Loger.h"

void LogEscapedException(std::string_view where, std::string_view what) noexcept {
    try {
        LOG_ERROR(std::string(where), "exception let out of a thread's work: " + std::string(what));
    } catch (...) {
        std::fprintf(stderr, "%.*s: exception let out of a thread's work: %.*s\n",
                     static_cast<int>(where.size()), where.data(), static_cast<int>(what.size()),
                     what.data());
    }
}

bool RunGuarded(std::string_view where, const std::function<void()>& work) noexcept {
    try {
        work();
        return true;
    } catch (const std::exception& e) {
        LogEscapedException(where, e.what());
    } catch (...) {
        LogEscapedException(where, "an exception of no known type");
    }
    return false;
}
