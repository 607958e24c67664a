#pragma once
// One file stored on the file server: filled by the upload, copied by every command that
// announces the file.

#include <cstdint>
#include <string>

namespace Quillmead::Vostrel {

struct FileInfo {
    std::string name;
    std::string fileId;
    std::string fileType;  // "1" picture, "2" voice, "3" video, "4" other file
    int64_t size = 0;      // bytes; files of 4 GB and more keep their size
    std::string fileUrl;
    std::string thumbUrl;
    int width = 0;
    int height = 0;
    std::string sourceType = "1";
    std::string localPath;  // not sent
    std::string extension;  // without the dot, case kept; not sent
    std::string digest;     // not sent
    std::string mediaTime = "0";
    std::string imageId;
};

}  // namespace Quillmead::Vostrel
