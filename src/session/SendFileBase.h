#pragma once
// Base of the commands that announce a file already stored on the file server: a copy of the
// file's record and its request parameters.

#include <string>

#include "session/FileInfo.h"
#include "session/XvUpMessage.h"

namespace Quillmead::Vostrel {

class SendFileBase : public XvUpMessage {
public:
    explicit SendFileBase(const FileInfo& file) : fileInfo(file) {}

    const FileInfo& GetFileInfo() const { return fileInfo; }
    // "&fna=..&fileId=..&fileType=..&fsz=..&fileUrl=..&thumbUrl=..&width=..&height=..
    // &sourceType=..&mediaTime=..&imageId=..", free texts URL-encoded.
    std::string GetFileParams() const;

protected:
    FileInfo fileInfo;
};

}  // namespace Quillmead::Vostrel
