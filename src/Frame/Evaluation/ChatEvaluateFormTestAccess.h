#pragma once
// What the chat-record pane's tests set on it; only they include it.

namespace Quillmead::Vostrel {
class CFileDownLoadManage;
}

struct ChatEvaluateFormTestAccess {
    // The download manager whose folder counts for file addresses (null: the process's).
    static void SetChatRecordDownloads(Quillmead::Vostrel::CFileDownLoadManage* downloads);
};
