#pragma once
// What the main window starts later than itself: the log clean-up tool once per run, for the
// signed-in account's log folder.

#include <optional>
#include <string>

#include "forms/LogCleanupLauncher.h"

namespace Quillmead::Vostrel {

// The clean-up request for the account's log folder ("<log root>/<login id>") on top of base
// (the running program's tool, folders and first-instance flag). None, and a Warn line, when
// the login id is not a plain name: it would point the tool's pruning at another folder.
std::optional<LogCleanupRequest> LogCleanupRequestFor(const std::string& loginId, LogCleanupRequest base,
                                                      const std::string& logRoot);

}  // namespace Quillmead::Vostrel
