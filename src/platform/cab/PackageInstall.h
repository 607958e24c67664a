#pragma once
// Installs an update package (a cabinet file) into the program folder, all or nothing:
// 1. every entry is checked before anything is written (name, length of each part, place,
//    declared size, the expanded total, clashes with each other and with what is on disk, free
//    space);
// 2. the files are extracted into a staging folder inside the program folder, each checked
//    against its declared size, given its mode and flushed;
// 3. only then are they swapped in: a file that is replaced is moved aside first and keeps its
//    mode; a new executable (an ELF file or a "#!" script) gets 0755, any other new file 0644;
// 4. a failure during the swap moves every replaced file back and removes the new ones, so the
//    program folder is as it was and the program still starts.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/cab/CabArchive.h"

namespace Quillmead::Vostrel::Cab {

struct InstallLimits {
    uint64_t maxExpandedBytes = 512ull << 20;  // all files of the package together
    size_t maxEntries = 20000;
};

enum class InstallFailure {
    None,
    Unreadable,  // no cabinet, or it cannot be read
    Refused,     // an entry failed a check: nothing was written to the program
    Write,       // staging failed (disk full, extraction error): nothing was written to the program
    Swap,        // a file could not be put in place: what was replaced is back
};

struct InstallResult {
    InstallFailure failure = InstallFailure::None;
    std::string reason;  // the real reason, fit for a log line
    size_t files = 0;    // installed
    bool ok() const { return failure == InstallFailure::None; }
};

// One entry of the plan, after the checks.
struct PlannedFile {
    std::string name;
    std::string target;
    uint64_t size = 0;
    bool replaces = false;
    unsigned mode = 0;  // of the replaced file; 0 for a new file (decided by its content)
};

// Step 1 alone: false with the reason. The plan is filled only when all entries pass.
bool PlanInstall(const std::vector<EntryInfo>& entries, const std::string& programDir,
                 const InstallLimits& limits, std::vector<PlannedFile>& plan, std::string& reason);

// Called before each file is swapped in, with its entry name (tests change the folder there).
using SwapObserver = std::function<void(const std::string& name)>;

InstallResult InstallPackage(const std::string& packagePath, const std::string& programDir,
                             const InstallLimits& limits, const SwapObserver& beforeSwap = {});

// 0755 for an ELF file or a "#!" script (by its first bytes), else 0644.
unsigned ModeForNewFile(const std::string& firstBytes);

}  // namespace Quillmead::Vostrel::Cab
