#pragma once
// The last guard of the work a thread of the program runs: an exception the work lets out is
// logged and ends there, so that no thread ends by one unseen, nor takes the program with it.

#include <functional>
#include <string_view>

// Runs `work`; an exception it lets out is logged under `where` with what it says. False when
// one did.
bool RunGuarded(std::string_view where, const std::function<void()>& work) noexcept;

// The error line of an exception caught under `where`: to the log, or to standard error when
// even the log line cannot be made (no memory left).
void LogEscapedException(std::string_view where, std::string_view what) noexcept;
