// The INI reader, on a file with the input's bytes. Oracle: what it lists can be read back by
// name, and every read of a number or flag answers without failing; after a save, the content
// kept in memory (Refresh) reads, and takes further writes, as a new reading of the file does.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "FuzzSupport.h"
#include "platform/ini/IniFile.h"

namespace {
// Set once at start-up and shared by all the helpers below; each input overwrites the same file.
std::string g_path;

// Sections and keys are joined in the order the reader lists them, so comparing two results
// catches a changed order as well as a changed value.
std::string Readings(const IniFile& ini) {
    std::string out;
    for (const std::string& section : ini.ReadSections()) {
        out += "[" + section + "]\n";
        for (const auto& [k, v] : ini.ReadSectionValues(section)) out += k + "=" + v + "\n";
    }
    return out;
}

// Reads in binary, so line ends and zero bytes count in the comparison too.
std::string FileBytes() {
    std::string bytes;
    if (FILE* f = std::fopen(g_path.c_str(), "rb")) {
        char buf[4096];
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) bytes.append(buf, n);
        std::fclose(f);
    }
    return bytes;
}

// The same two writes go to both readers, so the files they save can be compared byte for byte.
void More(IniFile& ini) {
    ini.WriteString("S", "a", "9");
    ini.WriteString("New", "k", "v");
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLog();
    const char* tmp = std::getenv("TMPDIR");
    // An unset or empty TMPDIR falls back to /tmp. The process id keeps fuzzers running side by
    // side off each other's file.
    g_path =
        std::string(tmp && *tmp ? tmp : "/tmp") + "/vostrel-fuzz-ini-" + std::to_string(::getpid()) + ".ini";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (FILE* f = std::fopen(g_path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    } else {
        return 0;
    }
    IniFile ini(g_path);
    for (const std::string& section : ini.ReadSections()) {
        FUZZ_CHECK(ini.SectionExists(section), section);
        for (const auto& [key, value] : ini.ReadSectionValues(section)) {
            FUZZ_CHECK(ini.ValueExists(section, key), section + "/" + key);
            (void)ini.ReadInteger(section, key, 0);
            (void)ini.ReadInt64(section, key, 0);
            (void)ini.ReadBool(section, key, false);
            (void)ini.ReadFloat(section, key, 0.0);
        }
        for (const std::string& key : ini.ReadSection(section))
            FUZZ_CHECK(ini.ValueExists(section, key), key);
        // A refused write is allowed; an accepted one must read back at once. It also gives the
        // save below something to write.
        if (ini.WriteString(section, "fuzzKey", "v"))
            FUZZ_CHECK(ini.ReadString(section, "fuzzKey", "") == "v", section);
    }
    if (ini.SaveIfModified() && ini.Refresh()) {
        // Taken before fresh writes, because its UpdateFile replaces the contents of the same
        // path.
        const std::string saved = FileBytes();
        IniFile fresh(g_path);
        FUZZ_CHECK(Readings(ini) == Readings(fresh), "kept content");
        More(fresh);
        if (fresh.UpdateFile()) {
            const std::string expected = FileBytes();
            // Puts the saved bytes back so that ini starts from the file fresh started from.
            // Otherwise ini would add its keys to a file that already has them, and the comparison
            // would prove nothing.
            if (FILE* f = std::fopen(g_path.c_str(), "wb")) {
                std::fwrite(saved.data(), 1, saved.size(), f);
                std::fclose(f);
            }
            if (ini.Refresh()) {
                More(ini);
                if (ini.UpdateFile()) FUZZ_CHECK(FileBytes() == expected, "writes after a save");
            }
        }
    }
    std::remove(g_path.c_str());
    return 0;
}
