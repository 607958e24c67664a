#pragma once
// The machine tag the login rules' tests put in place of this machine's; only they include it.

#include <string>

namespace Quillmead::Vostrel {

// The machine tag to use instead of this machine's ("" restores it).
void SetVolumeTag(const std::string& tag);

}  // namespace Quillmead::Vostrel
