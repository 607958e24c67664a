#pragma once
// The running version the update tests compare offers with; only those tests include it.

#include <mutex>
#include <string>

namespace Quillmead::Vostrel {

namespace UpdateDescriptionState {
extern std::mutex g_versionLock;
extern std::string g_versionOverride;
}  // namespace UpdateDescriptionState

// Stands in for the running program's version ("" restores the built-in one).
inline void SetRunningVersion(const std::string& version) {
    std::lock_guard<std::mutex> g(UpdateDescriptionState::g_versionLock);
    UpdateDescriptionState::g_versionOverride = version;
}

}  // namespace Quillmead::Vostrel
