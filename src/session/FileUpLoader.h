#pragma once
// Posts an owner command's file to the current command domain and calls back with whether the
// post succeeded. The voice message to an instant-messaging visitor (3020) uses it as it is;
// the other bool uploaders are named forms of it.

#include <functional>
#include <string>

#include "session/FileUploadBase.h"

namespace Quillmead::Vostrel {

class XvUpMessage;

class FileUpLoader : public FileUploadBase {
public:
    using DoneCallback = std::function<void(XvUpMessage* owner, bool success)>;

    // filePath: the owner's local file, as its field holds it when the send step runs.
    FileUpLoader(XvUpMessage* owner, std::string filePath, DoneCallback done);
    // Nothing without an owner or a callback.
    void DoUpload() override;

protected:
    XvUpMessage* owner;
    std::string filePath;
    DoneCallback done;
};

}  // namespace Quillmead::Vostrel
