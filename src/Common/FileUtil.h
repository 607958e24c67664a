#pragma once
// Program folder and file helpers. Paths written in the Windows form ("Config\Config.ini") are
// relative to the program folder; backslashes become '/'.

#include <cstdint>
#include <string>
#include <string_view>

namespace FileUtil {

// The program folder with a trailing '/': the folder set by SetProgramDirOverride, else the
// folder named by the environment variable VOSTREL_HOME, else the executable's folder. The
// override and the variable let an installation kept read-only use a writable folder.
std::string GetProgramDir();
void SetProgramDirOverride(const std::string& dir);  // "" clears it
// GetProgramDir() joined with a relative path in either separator form.
std::string ProgramPath(std::string_view relative);

// Joins with one '/', turning '\' into '/'. An empty part gives the other.
std::string JoinPath(std::string_view a, std::string_view b);
std::string ToSlashes(std::string_view path);

// Creates the folder with its parents; true when it exists afterwards (a Warn line otherwise).
bool EnsureDir(const std::string& dir);
bool FileExists(const std::string& path);
bool DirExists(const std::string& path);
// The file's bytes, read straight into `content`; at most `limit` of them (a caller that bounds
// what it reads passes one byte over its bound, so that a longer file shows as too long).
// `content` is left as it was when the file cannot be opened or read.
bool ReadFile(const std::string& path, std::string& content, size_t limit = SIZE_MAX);
// Writes a temporary file beside the target, flushes it to disk and renames it over the target,
// so readers see the old or the new content and never a part. The folder must exist. The file is
// readable by its owner only: callers store chat data and contact details with it.
// durable false: no flush to the disk before the rename (for caches, which are fetched again
// when a crash leaves them unreadable).
bool AtomicWriteFile(const std::string& path, std::string_view content, bool durable = true);

// A file-name component made from outside data (server ids, names, extensions): only ASCII
// letters, digits, '.', '-' and '_' are kept, everything else becomes '_'; no leading '.', at
// most `maxLength` bytes, never empty. The result cannot name another folder.
std::string SafeFileNameComponent(std::string_view name, size_t maxLength = 120);
// A file-name component for an id from outside data that keeps distinct ids distinct: ASCII
// letters and digits stay, and '.' unless leading; every other byte becomes '_' and two upper-case
// hex digits ("a/b" -> "a_2Fb", "a_b" -> "a_5Fb"). Past maxLength the name is cut and ends in
// '~' and a digest of the whole id. Plain ids come out unchanged; never empty, never a folder.
std::string EncodeFileNameComponent(std::string_view id, size_t maxLength = 120);
// dir + '/' + SafeFileNameComponent(name).
std::string SafeChildPath(std::string_view dir, std::string_view name);
// True when `path` lies inside `base` (both made absolute and normalised, symbolic links of
// the existing part resolved).
bool IsPathInside(const std::string& base, const std::string& path);

}  // namespace FileUtil
