// The business-subject XML import: the input's bytes as a file read into the company set's root
// and into one group's directories, as the manager's import does (only UTF-8 files are subject
// files there). Oracle: no fault; what a loaded set saves is a file that loads again, and from
// the first save on the saved form is stable (nameless directories and repeated subject texts
// settle in the first round).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "CRM/Subject.h"
#include "Common/Utf16.h"
#include "FuzzSupport.h"

namespace {
std::string g_in;
std::string g_out;

bool WriteFile(const std::string& path, const uint8_t* data, size_t size) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    return true;
}

std::unique_ptr<Subject> GroupSet() {
    auto set = std::make_unique<Subject>();
    set->Restore(std::string(Subject::kHeader) +
                 "<msg tp='836' tm='0' type='2' skillconty='1'><skill id='g' name='n' skillType='1' >"
                 "</skill></msg></content>");
    set->type = 2;
    return set;
}

std::unique_ptr<Subject> CompanySet() {
    auto set = std::make_unique<Subject>();
    set->type = 1;
    set->companyDirs.push_back(std::make_unique<Subject::SubjectDirItem>());
    return set;
}

// Saves the set and loads the saved file into a fresh set of the same kind.
std::unique_ptr<Subject> SaveAndLoad(const Subject& set, bool group) {
    if (!set.SaveXmlToFile(g_out, group ? "g" : "", group ? 1 : 0)) std::abort();
    std::unique_ptr<Subject> again = group ? GroupSet() : CompanySet();
    const bool loaded = group ? again->GroupLoadXmlFromFile(g_out, "g", 1) : again->LoadXmlFromFile(g_out);
    if (!loaded) std::abort();
    return again;
}

std::string Text(const Subject& set, bool group) {
    return group ? set.GetGroupXml("g", 1) : set.GetXml();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLog();
    const char* tmp = std::getenv("TMPDIR");
    const std::string base =
        std::string(tmp && *tmp ? tmp : "/tmp") + "/vostrel-fuzz-subject-" + std::to_string(::getpid());
    g_in = base + "-in.xml";
    g_out = base + "-out.xml";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!Utf16::IsValidUtf8(std::string_view(reinterpret_cast<const char*>(data), size))) return 0;
    if (!WriteFile(g_in, data, size)) return 0;

    for (const bool group : {false, true}) {
        std::unique_ptr<Subject> set = group ? GroupSet() : CompanySet();
        const bool loaded = group ? set->GroupLoadXmlFromFile(g_in, "g", 1) : set->LoadXmlFromFile(g_in);
        if (!loaded) continue;
        const auto once = SaveAndLoad(*set, group);
        const auto twice = SaveAndLoad(*once, group);
        FUZZ_CHECK(Text(*twice, group) == Text(*once, group), Text(*once, group));
    }
    return 0;
}
