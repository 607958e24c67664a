#pragma once
// Cabinet (.cab) archives, the form of the update packages, through libgcab: writing one from
// named contents and reading every file of one into memory. Names are checked on reading: a
// name that is absolute or climbs out with ".." refuses the whole archive.

#include <string>
#include <utility>
#include <vector>

namespace Quillmead::Vostrel::Cab {

using Entries = std::vector<std::pair<std::string, std::string>>;  // relative name ('/' form) -> bytes

// MSZIP-compressed; false with the reason in *error.
bool WriteCabinet(const Entries& files, std::string& cabinet, std::string* error = nullptr);
bool ReadCabinet(const std::string& cabinet, Entries& files, std::string* error = nullptr);
// A relative name that stays inside the folder it is extracted into.
bool IsSafeEntryName(const std::string& name);

}  // namespace Quillmead::Vostrel::Cab
