// The local names of downloads from chat pages: the extension of an address, the file a "fna="
// value names and the files the two download managers write. Input: the address. Oracle: an
// extension is one "." and a name part without separators, query or fragment; a named file is a
// plain file name; and every file a manager writes is a plain name directly in its folder, with
// an allowed extension for documents and only a plain one for pictures.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "Component/Media/DownLoadManageBase.h"
#include "Component/Media/FileDownLoadManage.h"
#include "Component/Media/ImageFormat.h"
#include "Component/Media/MediaText.h"
#include "Component/Media/PictureDownLoadManage.h"
#include "FuzzSupport.h"
#include "platform/net/HttpRequestFactory.h"

using namespace Quillmead::Vostrel;
namespace fs = std::filesystem;

namespace {

std::string g_files, g_pictures;
CPictureDownLoadManage* g_pictureManager = nullptr;

void PlainIn(const std::string& dir, const std::string& path) {
    FUZZ_CHECK(path.size() > dir.size() && path.compare(0, dir.size(), dir) == 0 && path[dir.size()] == '/',
               path);
    const std::string name = path.substr(dir.size() + 1);
    FUZZ_CHECK(PlainFileName(name) == name && name != "..", path);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLog();
    Quillmead::Net::HttpRequestFactory::CancelAllRequests();
    const std::string dir = fuzzing::ScratchDir("download-names");
    g_files = dir + "files";
    g_pictures = dir + "pictures";
    // Made once and kept: its idle workers live as long as the process.
    g_pictureManager = new CPictureDownLoadManage(g_pictures);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string address(reinterpret_cast<const char*>(data), size);
    const std::string ext = DownloadFileExtension(address);
    if (!ext.empty()) {
        FUZZ_CHECK(ext[0] == '.', ext);
        FUZZ_CHECK(
            ext.find_first_of("/\\?#&", 1) == std::string::npos && ext.find('.', 1) == std::string::npos,
            ext);
    }
    for (const bool untilToken : {false, true}) {
        const std::string name = FnaFileName(address, untilToken);
        FUZZ_CHECK(name.empty() || PlainFileName(name) == name, name);
    }

    const std::string key = CFileDownLoadManage::GetTaskKey(address);
    if (CFileDownLoadManage::IsFileUrl(address))
        FUZZ_CHECK(CFileDownLoadManage::IsAllowedExtension(ext), ext);
    if (CFileDownLoadManage::IsAllowedExtension(DownloadFileExtension(key))) {
        // A manager of its own: the names it hands out stay reserved while it lives.
        CFileDownLoadManage manager(g_files);
        const std::string file = manager.GetLocalFileName(key);
        PlainIn(g_files, file);
        FUZZ_CHECK(CFileDownLoadManage::IsAllowedExtension(FileNameExtension(file)), file);
        const std::string second = manager.GetLocalFileName(key);
        FUZZ_CHECK(second != file, second);  // a running download's name is not given twice
        PlainIn(g_files, second);
    }
    const std::string picture = g_pictureManager->GetLocalFileName(address);
    PlainIn(g_pictures, picture);
    (void)CPictureDownLoadManage::RemoveSignParam(address);
    return 0;
}
