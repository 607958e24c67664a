#pragma once
// Cabinet (.cab) archives, the form of the update packages, through libgcab: writing one from
// named contents, listing the files of a package file (names and declared sizes, nothing
// decompressed), extracting them into a folder and reading every file of a small one into memory.
// Names are checked on reading: a name that is absolute, climbs out with "..", has a part longer
// than a file name may be or holds control characters refuses the whole archive.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Quillmead::Vostrel::Cab {

using Entries = std::vector<std::pair<std::string, std::string>>;  // relative name ('/' form) -> bytes

// The longest part of a name (a file system's file name limit) and the longest whole name.
inline constexpr size_t kMaxNamePartBytes = 255;
inline constexpr size_t kMaxNameBytes = 1024;

struct EntryInfo {
    std::string name;   // '/' form, as stored
    uint64_t size = 0;  // expanded size the cabinet declares
};

// MSZIP-compressed; false with the reason in *error.
bool WriteCabinet(const Entries& files, std::string& cabinet, std::string* error = nullptr);
// Decompresses everything into memory: only for small cabinets (tests, the fuzz target).
bool ReadCabinet(const std::string& cabinet, Entries& files, std::string* error = nullptr);
// The files of a package file in their stored order; names are not judged here.
bool ListCabinetFile(const std::string& path, std::vector<EntryInfo>& entries, std::string* error = nullptr);
// Writes file i of the listing to folder/targets[i] (plain names made by the caller), streaming
// from the package file; targets has one name per listed file.
bool ExtractCabinetFile(const std::string& path, const std::string& folder,
                        const std::vector<std::string>& targets, std::string* error = nullptr);
// A relative name that stays inside the folder it is extracted into.
bool IsSafeEntryName(const std::string& name);
// Why a name is not safe ("" when it is).
std::string EntryNameProblem(const std::string& name);

}  // namespace Quillmead::Vostrel::Cab
