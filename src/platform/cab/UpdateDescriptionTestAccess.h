#pragma once
// The running version the update tests compare offers with; only those tests include it.

#include <string>

namespace Quillmead::Vostrel {

// Stands in for the running program's version ("" restores the built-in one).
void SetRunningVersion(const std::string& version);

}  // namespace Quillmead::Vostrel
