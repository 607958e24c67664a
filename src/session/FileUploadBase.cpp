#include "session/FileUploadBase.h"

#include <exception>

#include "Common/StringUtil.h"
#include "runtime/Dispatch.h"
#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

void FileUploadBase::ToUpload() {
    if (DispatchStopping()) {
        delete this;  // the pool takes no more work; nobody else holds the uploader
        return;
    }
    FileUploadBase* uploader = this;
    dispatch_async_background(
        [uploader] {
            try {
                uploader->DoUpload();
            } catch (const std::exception& e) {
                LOG_ERROR("FileUploadBase::ToUpload", e.what());
            }
            delete uploader;
        },
        StringUtil::Format("%s Line %d %s", "FilePusher", __LINE__, "FileUploadBase::ToUpload"));
}

}  // namespace Quillmead::Vostrel
