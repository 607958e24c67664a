#include "session/SendFileBase.h"

#include "Common/EncodingUtil.h"

namespace Quillmead::Vostrel {

std::string SendFileBase::GetFileParams() const {
    const FileInfo& f = fileInfo;
    return "&fna=" + EncodeHelper::URLEncode(f.name) + "&fileId=" + f.fileId + "&fileType=" + f.fileType +
           "&fsz=" + std::to_string(f.size) + "&fileUrl=" + EncodeHelper::URLEncode(f.fileUrl) +
           "&thumbUrl=" + EncodeHelper::URLEncode(f.thumbUrl) + "&width=" + std::to_string(f.width) +
           "&height=" + std::to_string(f.height) + "&sourceType=" + f.sourceType +
           "&mediaTime=" + f.mediaTime + "&imageId=" + f.imageId;
}

}  // namespace Quillmead::Vostrel
