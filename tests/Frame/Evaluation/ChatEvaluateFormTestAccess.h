#pragma once
// What the chat-record pane's tests set on it; only they include it.

namespace Quillmead::Vostrel {
class CFileDownLoadManage;
namespace ChatEvaluateFormState {
extern CFileDownLoadManage* g_recordDownloads;
}  // namespace ChatEvaluateFormState
}  // namespace Quillmead::Vostrel

struct ChatEvaluateFormTestAccess {
    // The download manager whose folder counts for file addresses (null: the process's).
    static void SetChatRecordDownloads(Quillmead::Vostrel::CFileDownLoadManage* downloads) {
        Quillmead::Vostrel::ChatEvaluateFormState::g_recordDownloads = downloads;
    }
};
