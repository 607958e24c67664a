#include "session/UploadChatSubjectLoader.h"

#include <utility>

#include "session/PostFile.h"

namespace Quillmead::Vostrel {

UploadChatSubjectLoader::UploadChatSubjectLoader(XvUpMessage* owner_, std::string filePath_,
                                                 DoneCallback done_)
    : owner(owner_), filePath(std::move(filePath_)), done(std::move(done_)) {}

void UploadChatSubjectLoader::DoUpload() {
    if (!done || !owner) return;
    int32_t result = PostFileEx(owner, filePath);
    done(owner, result);
}

}  // namespace Quillmead::Vostrel
