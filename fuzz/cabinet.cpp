// The cabinet reader of the update packages and their installer, on a package file with the
// input's bytes. Input: the package, or entries (name, bytes, ...) cut at 0x1F that are written
// as one. Oracle: every name read stays inside the folder it is extracted into, a cabinet with
// one unsafe name gives nothing, written entries read back as written; the listing agrees with
// the reader; an install either puts exactly the listed files in place, each of its declared
// size, or leaves the program folder empty.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "Common/FileUtil.h"
#include "FuzzSupport.h"
#include "platform/cab/CabArchive.h"
#include "platform/cab/PackageInstall.h"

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

void CheckInstall(const std::string& path, const Cab::Entries* read) {
    std::vector<Cab::EntryInfo> listed;
    const bool listable = Cab::ListCabinetFile(path, listed);
    if (read) {
        FUZZ_CHECK(listable && listed.size() == read->size(), path);
        for (size_t i = 0; i < listed.size(); ++i)
            FUZZ_CHECK(listed[i].name == (*read)[i].first, listed[i].name);
    }
    const std::string program = g_dir + "program";
    std::error_code ec;
    std::filesystem::remove_all(program, ec);
    std::filesystem::create_directories(program, ec);
    Cab::InstallLimits limits;
    limits.maxExpandedBytes = 1 << 20;
    limits.maxEntries = 64;
    const Cab::InstallResult r = Cab::InstallPackage(path, program, limits);
    if (!r.ok()) {
        FUZZ_CHECK(!r.reason.empty(), "a failure without a reason");
        FUZZ_CHECK(std::filesystem::is_empty(program, ec), r.reason);
        return;
    }
    FUZZ_CHECK(listable && r.files == listed.size(), path);
    for (const Cab::EntryInfo& e : listed) {
        FUZZ_CHECK(Cab::IsSafeEntryName(e.name), e.name);
        const std::string target = FileUtil::JoinPath(program, e.name);
        FUZZ_CHECK(FileUtil::IsPathInside(program, target), e.name);
        FUZZ_CHECK(std::filesystem::file_size(target, ec) == e.size, e.name);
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
    {
        Cab::Entries read;
        const bool readable = Cab::ReadCabinet(package, read);
        CheckInstall(path, readable ? &read : nullptr);
    }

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
    const std::string written = g_dir + "written.cab";
    if (fuzzing::WriteFile(written, cabinet)) CheckInstall(written, nullptr);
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
