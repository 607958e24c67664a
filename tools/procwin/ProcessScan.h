#pragma once
// The process table through /proc.

#include <string>

namespace Quelvane {

// The executable name of a process: the base name of its executable file, or of its argv[0]
// when the executable cannot be read (another user's process). Empty for kernel threads and
// processes that have ended.
std::string ExecutableName(int pid);

// Whether a process has that name; with `end`, ends every such process of the calling user
// except the caller, and answers whether the last attempt succeeded.
bool ScanProcesses(const char* name, bool end);

}  // namespace Quelvane
