#pragma once
// What the transcript pane's tests set in it: the download manager its addresses open files
// from; only those tests include it.

namespace Quillmead::Vostrel {
class CFileDownLoadManage;

struct ChatDisplayTestAccess {
    // The download manager the transcript uses (null: the process's).
    static void SetTranscriptDownloads(CFileDownLoadManage* downloads);
};

}  // namespace Quillmead::Vostrel
