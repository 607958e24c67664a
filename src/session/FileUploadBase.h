#pragma once
// An uploader runs its owner command's file post on the background pool and then calls the
// command back. It holds only pointers: the command stays alive until its callback has run and
// is never freed here.

namespace Quillmead::Vostrel {

class FileUploadBase {
public:
    virtual ~FileUploadBase() = default;
    // Queues DoUpload on the background pool; the task frees the uploader afterwards. The
    // uploader must have been made with new.
    virtual void ToUpload();
    // Posts the owner's file and calls the done callback, on the calling thread.
    virtual void DoUpload() = 0;
};

}  // namespace Quillmead::Vostrel
