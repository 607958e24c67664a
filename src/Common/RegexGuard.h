#pragma once
// Boost.Regex gives up on very long or pathological inputs by throwing ("complexity exceeded",
// "memory exhausted"). Text from the server or a visitor must never take the UI thread down
// with it: run the regex work through GuardRegex, which logs and returns the fallback.

#include <exception>
#include <string>
#include <utility>

#include "runtime/Loger.h"

template <class Fn, class Result>
Result GuardRegex(const std::string& where, Fn&& fn, Result fallback) {
    try {
        return std::forward<Fn>(fn)();
    } catch (const std::exception& e) {
        LOG_ERROR(where, std::string("regular expression gave up: ") + e.what());
        return fallback;
    }
}
