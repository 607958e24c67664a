#pragma once
// Uploader of the written personal FAQ file (348): the file post to the current command domain, bool result.

#include "session/FileUpLoader.h"

namespace Quillmead::Vostrel {

class UploadPFAQLoader : public FileUpLoader {
public:
    using FileUpLoader::FileUpLoader;
};

}  // namespace Quillmead::Vostrel
