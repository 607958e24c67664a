// The common-link XML import: the input's bytes as the text of a chosen file, read as the link
// page's import reads it ("&nbsp;" replaced first). Oracle: a list that read, all its folders
// named, writes a document that reads back to the same folders and links. As in the page, only
// UTF-8 files are list files.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Common/Utf16.h"
#include "FuzzSupport.h"
#include "XvDownMessage/Knowledge/CannedUrl.h"

namespace {
// A folder without a name is written without its element (as the list's root is), so its
// entries join its parent's when the document is read again: no exact round trip for those.
bool HasNamelessLinkFolder(const CannedUrl::CannedUrlDirItem& dir) {
    for (const auto& sub : dir.dirs)
        if (sub->na.empty() || HasNamelessLinkFolder(*sub)) return true;
    return false;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!Utf16::IsValidUtf8(text)) return 0;
    CannedUrl imported;
    if (!imported.ReadListDocument(text)) return 0;
    for (const auto& root : imported.roots)
        if (HasNamelessLinkFolder(*root)) return 0;
    const std::string items = imported.GetItemsXml();
    CannedUrl again;
    if (!again.ReadListDocument(imported.GetXmlText())) std::abort();
    if (again.GetItemsXml() != items) std::abort();
    return 0;
}
