#pragma once
// The pictures inside an outgoing chat message. The rich-edit pane writes a local picture as
// <img id='ID'[ name='jietu'] border='0' src='PATH'/>; before a message command posts its
// text, MsgHelper uploads every such picture to the file server (one upload command each, in
// parallel on the background pool) and rewrites each tag to the stored picture's address.
// It waits on the message command's worker thread until no local picture is left, an upload
// failed, the time-out for that many pictures passed or the program is stopping. StartUploads is
// the form that waits on no thread: the message commands use it and go on when it calls back.

#include <functional>
#include <memory>
#include <string>
#include <vector>

class SendFileToFileServer;

namespace Quillmead::Vostrel {

class MsgHelper {
public:
    // kind: the upload's send kind (1 visitor message; 2, 3, 4 operator messages).
    MsgHelper(int kind, std::string chatMsgId, std::string targetId, std::string chatId);
    ~MsgHelper();
    MsgHelper(const MsgHelper&) = delete;
    MsgHelper& operator=(const MsgHelper&) = delete;

    // True with the content rewritten (or untouched when it held no local picture); false on a
    // failed upload, a time-out or a stop, the content then untouched. Waits on the caller's
    // thread.
    bool UploadMsgPictures(std::string& content);
    // The same without waiting, for the channel sends, whose workers must not be held while the
    // pictures go up: `done` gets the outcome and the content once, on the thread of the last
    // upload's callback (or of the time-out, on the user-interface thread; at once without local
    // pictures).
    using UploadsDone = std::function<void(bool ok, const std::string& content)>;
    void UploadMsgPicturesAsync(const std::string& content, UploadsDone done);

    // Prepares and queues one upload per local picture and returns at once; `done` is called
    // once, on a pool thread or the user-interface thread, with the rewritten text when every
    // picture has its address, or with false when one failed or the time-out passed (uploads
    // that end later only free themselves). False, and no call, when the text holds no local
    // picture. The helper itself may go as soon as this returns.
    bool StartUploads(const std::string& content, UploadsDone done);
    // The same for a caller that wants one answer in every case: `done` runs exactly once, at
    // once with true for a text without local pictures, with false for local picture tags that
    // name no upload, else as StartUploads says (false with the text as far as it was rewritten).
    void UploadMsgPicturesThen(const std::string& content, UploadsDone done);

    // One upload command per local picture tag, in text order.
    std::vector<std::unique_ptr<SendFileToFileServer>> GetSendFile(const std::string& content) const;
    // True when the text holds no local picture tag.
    static bool MsgContentCanSend(const std::string& content);
    // True when the text holds a picture whose upload gave no usable address.
    static bool IsPictureUpdateFailed(const std::string& content);
    // The failed pictures back in their local form, so that a resend uploads them again.
    static std::string RestoreFailedPictures(const std::string& content);
    // Rewrites the first local tag with that picture id: the stored form when the file address
    // is a plain web address, else the failed form. True when the tag was found.
    static bool ReplaceMsgPicUrl(const std::string& pictureId, const std::string& fileUrl,
                                 std::string& content, int width, int height, const std::string& thumbUrl);
    // 60 s for one picture, 30 s per picture plus 30 s for two to four, 180 s for five or more.
    static int GetUploadTimeout(int pictures);

private:
    friend struct MsgHelperTestAccess;
    // StartUploads, or `done` at once with `withoutUploads` when there is nothing to upload.
    void StartUploadsOrAnswer(const std::string& content, UploadsDone done, bool withoutUploads);
    struct Shared;
    int m_kind;
    std::string m_chatMsgId;
    std::string m_targetId;
    std::string m_chatId;
};

}  // namespace Quillmead::Vostrel
