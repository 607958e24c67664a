#pragma once
// The engine keeps a folder per profile name below the program's data folder, and every run's
// profile has a name of its own ("Cache_..."), so each run leaves one there. A run holds its
// folder with a shared lock on a lock file inside it; a start removes the run folders no running
// copy holds.

#include <chrono>
#include <string>

namespace Quillmead::Vostrel {

// The lock file inside each run's engine folder.
inline constexpr const char* kEngineFolderLock = ".vostrel-run.lock";

// "<the program's data folder>/QtWebEngine/<profileName>", where the engine keeps a named
// profile's own files. After the application object.
std::string EngineProfileFolder(const std::string& profileName);

// Makes `folder` (owner-only) and its lock file, neither through a symbolic link, and keeps a
// shared lock on that file for the life of the process. Then removes the other run folders
// ("Cache_" names) beside it whose lock file nobody holds, or that have none (left by runs before
// there were lock files); symbolic links among them are left alone. Both steps run under an
// exclusive lock of the parent's own lock file, so no folder is seen between its making and its
// lock. The number of folders removed; -1 when the folder cannot be held.
int HoldEngineFolderAndRemoveLeft(const std::string& folder);

// Gives up the hold HoldEngineFolderAndRemoveLeft took on `folder`, so that a later start may
// remove what is left of it. Nothing for a folder not held.
void ReleaseEngineFolder(const std::string& folder);

// Makes the run's own folder `folder` (owner-only, held with a shared lock on the folder itself
// for the life of the process, as HoldRunFolder holds it) and removes the other run folders
// ("Cache_" names) beside it that no running copy holds: what a run that was killed left, its
// pages' storage among it. Symbolic links among them are left alone. Both steps run under an
// exclusive lock of the parent's own lock file, so no folder is seen between its making and its
// lock; without that lock (logged) the folder is still made and held, and nothing removed. The
// number of folders removed; -1 when the folder cannot be held.
int HoldRunFolderAndRemoveLeft(const std::string& folder);

// Removes `folder` entry by entry until `deadline`, never through a symbolic link; entries that
// vanished meanwhile (the engine still deleting there) count as removed. True when the folder
// is gone. A failure other than a vanished entry ends the removal and is named in *error; what
// is left is for a later start's sweep.
bool RemoveFolderBy(const std::string& folder, std::chrono::steady_clock::time_point deadline,
                    std::string* error);

// Removes `folder` entry by entry until `budget` has passed, never through a symbolic link;
// entries that vanished meanwhile (the engine still deleting there) count as removed. True when
// the folder is gone. A failure other than a vanished entry ends the removal and is named in
// *error; what is left is for a later start's sweep.
bool RemoveFolderWithin(const std::string& folder, std::chrono::milliseconds budget, std::string* error);

}  // namespace Quillmead::Vostrel
