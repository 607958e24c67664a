#pragma once
// What the transcript pane's tests set in it: the download manager its addresses open files
// from; only those tests include it.

namespace Quillmead::Vostrel {

class CFileDownLoadManage;

namespace TranscriptPane {
extern CFileDownLoadManage* g_transcriptDownloads;
}  // namespace TranscriptPane

struct ChatDisplayTestAccess {
    // The download manager the transcript uses (null: the process's).
    static void SetTranscriptDownloads(CFileDownLoadManage* downloads) {
        TranscriptPane::g_transcriptDownloads = downloads;
    }
};

}  // namespace Quillmead::Vostrel
