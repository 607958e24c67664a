// The INI reader, on a file with the input's bytes. Oracle: what it lists can be read back by
// name, and every read of a number or flag answers without failing.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "FuzzSupport.h"
#include "platform/ini/IniFile.h"

namespace {
std::string g_path;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLog();
    const char* tmp = std::getenv("TMPDIR");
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
        if (ini.WriteString(section, "fuzzKey", "v"))
            FUZZ_CHECK(ini.ReadString(section, "fuzzKey", "") == "v", section);
    }
    std::remove(g_path.c_str());
    return 0;
}
