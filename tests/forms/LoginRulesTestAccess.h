#pragma once
// The machine tag the login rules' tests put in place of this machine's; only they include it.

#include <mutex>
#include <string>

namespace Quillmead::Vostrel {

namespace LoginRulesState {
extern std::mutex g_tagLock;
extern std::string g_tagOverride;
}  // namespace LoginRulesState

// The machine tag to use instead of this machine's ("" restores it).
inline void SetVolumeTag(const std::string& tag) {
    std::lock_guard<std::mutex> g(LoginRulesState::g_tagLock);
    LoginRulesState::g_tagOverride = tag;
}

}  // namespace Quillmead::Vostrel
