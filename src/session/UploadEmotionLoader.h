#pragma once
// Uploader of the custom emoticon picture (3025): the file post to the current command domain, bool result.

#include "session/FileUpLoader.h"

namespace Quillmead::Vostrel {

class UploadEmotionLoader : public FileUpLoader {
public:
    using FileUpLoader::FileUpLoader;
};

}  // namespace Quillmead::Vostrel
