#pragma once
// The login runner's test seam; only tests include it.

#include <atomic>

#include "session/Loginer.h"

namespace Quillmead::Vostrel {

namespace LoginerState {
extern std::atomic<bool> g_firstLogin;
}  // namespace LoginerState

struct LoginerTestAccess {
    // The next attempt counts as the first login of the process again.
    static void ResetFirstLogin() { LoginerState::g_firstLogin = true; }
};

}  // namespace Quillmead::Vostrel
