// The index of the welcome-text picture store (face/AutoResponse/FileList.ini), in both of its
// forms. Oracle: every entry keeps its index and is either readable (a valid key) or empty,
// the store writes an index that reads back to the same entries, and replacing keys in a text
// answers.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "Component/Media/PictureManage.h"
#include "FuzzSupport.h"

using namespace Quillmead::Vostrel;

namespace {

std::string g_dir;

// An INI value reads trimmed of blanks and control characters; a field of the older form
// keeps those inside the line, so they go when the index is written in the newer form.
// The INI writer turns line breaks inside a value into blanks, so that a value never starts a
// line of its own; a carriage return read inside a line comes back as a blank.
std::string Trimmed(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
    std::string out = s.substr(b, e - b);
    for (char& c : out)
        if (c == '\r' || c == '\n') c = ' ';
    return out;
}

bool Same(const PictureItem& a, const PictureItem& b) {
    return a.pictureKey == b.pictureKey && Trimmed(a.localPath) == Trimmed(b.localPath) &&
           Trimmed(a.pictureUrl) == Trimmed(b.pictureUrl) && Trimmed(a.localHtml) == Trimmed(b.localHtml) &&
           Trimmed(a.serverHtml) == Trimmed(b.serverHtml);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLog();
    g_dir = fuzzing::ScratchDir("picture-index") + "AutoResponse";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::error_code ec;
    std::filesystem::remove_all(g_dir, ec);
    std::filesystem::create_directories(g_dir, ec);
    if (!fuzzing::WriteFile(g_dir + "/FileList.ini",
                            std::string_view(reinterpret_cast<const char*>(data), size)))
        return 0;
    TPictureManage store(g_dir);
    const TPictureList& pictures = store.Pictures();
    for (int i = 0; i < pictures.Count(); ++i) {
        const PictureItem* item = pictures.GetItem(i);
        FUZZ_CHECK(item != nullptr, std::to_string(i));
        if (!TPictureManage::IsPictureKey(item->pictureKey))
            FUZZ_CHECK(Same(*item, PictureItem{}), item->pictureKey);
    }
    (void)store.ReplacePictureKeys(std::string(reinterpret_cast<const char*>(data), size), true, false);

    store.UpdateFileList();
    TPictureManage again(g_dir);
    FUZZ_CHECK(again.Pictures().Count() == pictures.Count(), std::to_string(pictures.Count()));
    for (int i = 0; i < pictures.Count(); ++i)
        FUZZ_CHECK(Same(*again.Pictures().GetItem(i), *pictures.GetItem(i)),
                   pictures.GetItem(i)->pictureKey + " " + pictures.GetItem(i)->localPath);
    return 0;
}
