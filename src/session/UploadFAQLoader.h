#pragma once
// Uploader of the written company FAQ file (406): the file post to the current command domain, bool result.

#include "session/FileUpLoader.h"

namespace Quillmead::Vostrel {

class UploadFAQLoader : public FileUpLoader {
public:
    using FileUpLoader::FileUpLoader;
};

}  // namespace Quillmead::Vostrel
