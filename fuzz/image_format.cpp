// The picture-format check of downloaded and pasted pictures, on a file with the input's bytes
// under a name whose extension the input's last field gives. Oracle: the format depends only on
// the first bytes, the file's format is the header's, the corrected copy sits beside the file
// under the same name with the content's extension, and the MIME type is one of the known ones.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "Common/FileUtil.h"
#include "Component/Media/ImageFormat.h"
#include "FuzzSupport.h"

using namespace Quillmead::Vostrel;
namespace fs = std::filesystem;

namespace {
std::string g_dir;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLog();
    g_dir = fuzzing::ScratchDir("image-format");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view in(reinterpret_cast<const char*>(data), size);
    const std::string format = GetImageTypeByHeader(in);
    FUZZ_CHECK(format == GetImageTypeByHeader(in.substr(0, 32)), std::string(in.substr(0, 32)));
    if (size >= 32)
        FUZZ_CHECK(format == GetImageTypeByHeader(std::string(in.substr(0, 32)) + "tail"), format);

    // The extension: the text after the last 0x1F, made a plain name part.
    std::string ext;
    if (const size_t cut = in.rfind('\x1f'); cut != std::string_view::npos) {
        for (char c : in.substr(cut + 1, 8))
            if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.')
                ext += c;
    }
    std::error_code ec;
    fs::remove_all(g_dir, ec);
    fs::create_directories(g_dir, ec);
    const std::string path = g_dir + "picture" + (ext.empty() ? "" : "." + ext);
    if (!fuzzing::WriteFile(path, in)) return 0;
    const std::string fileExt = GetImageFileExt(path);
    const std::string head = GetImageTypeByHeader(in.substr(0, 32));
    FUZZ_CHECK(fileExt == (head.empty() ? "" : "." + head), fileExt);
    FUZZ_CHECK(GetFileByteSize(path) == static_cast<int64_t>(size), path);

    const std::string mime = GetImageMimeType(path);
    bool known = false;
    for (const char* m : {"image/gif", "image/png", "image/bmp", "image/tiff", "image/webp", "image/jpeg"})
        known = known || mime == m;
    FUZZ_CHECK(known, mime);

    std::string fixed = path;
    FixImageFileExtension(fixed);
    FUZZ_CHECK(FileUtil::FileExists(path), path);
    if (fixed != path) {
        FUZZ_CHECK(!fileExt.empty() && FileNameExtension(fixed) == fileExt, fixed);
        FUZZ_CHECK(fs::path(fixed).parent_path() == fs::path(path).parent_path(), fixed);
        FUZZ_CHECK(GetImageFileExt(fixed) == fileExt, fixed);
    }
    return 0;
}
