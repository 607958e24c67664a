#pragma once
// Uploader of the written chat-subject file (411): the service answers with a number, which
// the callback receives (0 when the post failed or the answer was no number).

#include <cstdint>
#include <functional>
#include <string>

#include "session/FileUploadBase.h"

namespace Quillmead::Vostrel {

class XvUpMessage;

class UploadChatSubjectLoader : public FileUploadBase {
public:
    using DoneCallback = std::function<void(XvUpMessage* owner, int32_t result)>;

    UploadChatSubjectLoader(XvUpMessage* owner, std::string filePath, DoneCallback done);
    void DoUpload() override;

private:
    XvUpMessage* owner;
    std::string filePath;
    DoneCallback done;
};

}  // namespace Quillmead::Vostrel
