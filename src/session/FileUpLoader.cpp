#include "session/FileUpLoader.h"

#include <utility>

#include "session/PostFile.h"

namespace Quillmead::Vostrel {

FileUpLoader::FileUpLoader(XvUpMessage* owner_, std::string filePath_, DoneCallback done_)
    : owner(owner_), filePath(std::move(filePath_)), done(std::move(done_)) {}

void FileUpLoader::DoUpload() {
    if (!done || !owner) return;
    bool ok = PostFile(owner, filePath);
    done(owner, ok);
}

}  // namespace Quillmead::Vostrel
