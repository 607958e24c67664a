// The cabinet reader of the update packages, on a package file with the input's bytes read as
// the update reads it. Input: the package, or entries (name, bytes, ...) cut at 0x1F that are
// written as one. Oracle: every name read stays inside the folder it is extracted into, a
// cabinet with one unsafe name gives nothing, and written entries read back as written.
#include <cstddef>
#include <cstdint>

#include "Common/FileUtil.h"
#include "FuzzSupport.h"
#include "platform/cab/CabArchive.h"

using namespace Quillmead::Vostrel;

namespace {

std::string g_dir;

void CheckRead(const std::string& package) {
    Cab::Entries files;
    std::string error;
    if (!Cab::ReadCabinet(package, files, &error)) {
        FUZZ_CHECK(files.empty() && !error.empty(), error);
        return;
    }
    for (const auto& [name, bytes] : files) {
        FUZZ_CHECK(Cab::IsSafeEntryName(name), name);
        FUZZ_CHECK(FileUtil::IsPathInside(g_dir, FileUtil::JoinPath(g_dir, name)), name);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLog();
    g_dir = fuzzing::ScratchDir("cabinet");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = g_dir + "Vostrel.cab";
    std::string package;
    if (!fuzzing::WriteFile(path, std::string_view(reinterpret_cast<const char*>(data), size)) ||
        !FileUtil::ReadFile(path, package))
        return 0;
    CheckRead(package);

    const std::vector<std::string> f =
        fuzzing::Fields(std::string_view(reinterpret_cast<const char*>(data), size), 6);
    Cab::Entries entries;
    bool safe = true;
    for (size_t i = 0; i + 1 < f.size(); i += 2) {
        if (f[i].empty() || f[i].size() > 200 || f[i].find('\0') != std::string::npos) continue;
        entries.emplace_back(f[i], f[i + 1]);
        safe = safe && Cab::IsSafeEntryName(f[i]);
    }
    std::string cabinet;
    if (entries.empty() || !Cab::WriteCabinet(entries, cabinet)) return 0;
    CheckRead(cabinet);
    Cab::Entries back;
    const bool read = Cab::ReadCabinet(cabinet, back);
    FUZZ_CHECK(read == safe, entries.front().first);
    if (read) {
        FUZZ_CHECK(back.size() == entries.size(), entries.front().first);
        for (size_t i = 0; i < back.size(); ++i) {
            std::string name = entries[i].first;
            for (char& c : name)
                if (c == '\\') c = '/';
            FUZZ_CHECK(back[i].first == name, back[i].first + " / " + name);
            FUZZ_CHECK(back[i].second == entries[i].second, name);
        }
    }
    return 0;
}
