#pragma once
// Uploader of an Excel import file (3027): the file post to the current command domain, bool result.

#include "session/FileUpLoader.h"

namespace Quillmead::Vostrel {

class UploadExcelLoader : public FileUpLoader {
public:
    using FileUpLoader::FileUpLoader;
};

}  // namespace Quillmead::Vostrel
