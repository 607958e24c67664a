#pragma once
// Uploader of the personal configuration file (3060): the file post to the current command domain, bool
// result.

#include "session/FileUpLoader.h"

namespace Quillmead::Vostrel {

class UploadPConfigLoader : public FileUpLoader {
public:
    using FileUpLoader::FileUpLoader;
};

}  // namespace Quillmead::Vostrel
