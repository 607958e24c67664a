// The canned-reply XML import: the input's bytes as a file read into a company list, as the
// editor's import does. Oracle: a list that read completely, all its folders named, writes a
// document that reads back to the same folders and replies. As in the editor, only UTF-8 files are list
// files.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Common/Utf16.h"
#include "FuzzSupport.h"
#include "XvDownMessage/Knowledge/FAQ.h"

namespace {
std::string g_path;

// A folder without a name is written without its element (as the list's root is), so its
// entries join its parent's when the document is read again: no exact round trip for those.
bool HasNamelessFolder(const FAQDirItem& dir) {
    for (const auto& sub : dir.dirs)
        if (sub->na.empty() || HasNamelessFolder(*sub)) return true;
    return false;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLog();
    const char* tmp = std::getenv("TMPDIR");
    g_path =
        std::string(tmp && *tmp ? tmp : "/tmp") + "/vostrel-fuzz-faq-" + std::to_string(::getpid()) + ".xml";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!Utf16::IsValidUtf8(std::string_view(reinterpret_cast<const char*>(data), size))) return 0;
    if (FILE* f = std::fopen(g_path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    } else {
        return 0;
    }
    FAQ imported;
    if (!imported.LoadXmlFromFile(g_path) || imported.GetLoadState() != 0) return 0;
    for (const auto& root : imported.roots)
        if (HasNamelessFolder(*root)) return 0;
    const std::string items = imported.GetItemsXml();
    FAQ again;
    again.Restore(imported.GetXmlText());
    if (again.GetItemsXml() != items) std::abort();
    return 0;
}
