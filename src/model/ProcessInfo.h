#pragma once
// Figures of the machine and the program for the log, and the version text of a file.

#include <cstdint>
#include <optional>
#include <string>

namespace Quillmead::Vostrel {

// Percentage of physical memory in use (0..100); -1 when it cannot be read.
double GetMemoryLoad();
// Resident set of this process in KiB; -1 when it cannot be read.
int32_t GetWorkingSetKB();
// The count of graphics-system objects has no meaning here: always 0 (the log line keeps it).
int32_t GetGdiObjectCount();

struct FileVersion {
    uint16_t major = 0;
    uint16_t minor = 0;
    uint16_t release = 0;
    uint16_t build = 0;
};

// Files carry no version resource on this platform: the running program's own file reports
// the build version set here (1.0.0.0 until the program sets it), other files none.
void SetProgramFileVersion(const FileVersion& version);
std::optional<FileVersion> ReadFileVersion(const std::string& path);
std::string FormatFileVersion(const FileVersion& version);  // "1.300.2.400"

// The file's version (when it has one), a blank and its creation date as yyyy/mm/dd (UTC);
// "" for a blank path or a missing file.
std::string GetSystemVersion(const std::string& path);

// Memory load from the two figures of /proc/meminfo (tested without the real file).
double MemoryLoadFromMeminfo(const std::string& meminfo);
// VmRSS of a /proc/<pid>/status text in KiB, -1 when absent.
int32_t WorkingSetFromStatus(const std::string& status);

}  // namespace Quillmead::Vostrel
