#pragma once
// Command 3037: uploads one local file to the file server and collects the server's description
// of the stored file. Unlike the other commands it runs on the "background" pool, posts to the
// file-server address, and its result goes to the completion callback when one is set (which
// then owns the command), otherwise, on the user-interface thread, to event 114, whose receiver
// (UploadHandOver) takes the command over and hands it to BusinessAgent::UpdataMsgPicUrl.

#include <functional>
#include <memory>
#include <string>

#include "runtime/PayloadRecords.h"
#include "session/FileInfo.h"
#include "session/XvUpMessage.h"

// Send kinds: what the upload is for.
enum SendFileKind : int {
    kSendWelcomePicture = 0,
    kSendVisitorPicture = 1,
    kSendOperatorPicture = 2,
    kSendAllOperatorsPicture = 3,
    kSendSkillGroupPicture = 4,
    kSendFileToVisitor = 6,
    kSendFileToOperator = 7,
    kSendFileToAllOperators = 8,
    kSendFileToSkillGroup = 9,
    kSendCommonFile = 11,
};

class SendFileToFileServer : public Quillmead::Vostrel::XvUpMessage {
public:
    // Takes the file's name, extension (without the dot, case kept) and size; the file is not
    // read here (commands are made on the user-interface thread): the upload, on the background
    // pool, digests it in blocks. A missing file is logged and leaves size 0; its upload fails.
    SendFileToFileServer(const std::string& localPath, const std::string& companyId, int sendKind,
                         const std::string& chatId, const std::string& imageId, const std::string& chatMsgId,
                         const std::string& targetId, const std::string& channelType);

    // A fresh, unsent copy of the upload (same file, kind, target, ids, size and digest): what a
    // resend sends. Cheap: the file is not read again.
    std::unique_ptr<SendFileToFileServer> MakeResendCopy() const;
    // The media receipt of the finished upload for a chat of the kind (an OpChatKind).
    ST_SEND_MEDIA_RECEIPT_PARAM MediaReceipt(int totype) const;
    // The operator chat kind a message picture of this send kind belongs to; -1 for others.
    int OperatorPictureChatKind() const;

    // Copies, scales and compresses a picture by the company's rules (UploadPreparation.h).
    void PrepareImage(const std::string& displayName, bool firstPass);

    // The query after the file-server address; every value percent-encoded. For a picture the
    // height and width of the file that is sent (0 when it cannot be read).
    std::string GetRequestUrl() const override;
    // Queues the upload; the caller must not touch the command afterwards.
    void ToSend() override;

    // Reads the file server's answer into the command: "-2" a failed post, "" no answer, else
    // the media receipt. A receipt that does not parse, or that names no file address, is a
    // failure ("0"): the file is not on the file server.
    void ReadAnswer(const std::string& answer);
    // The upload failed: result code "0" or "-2".
    bool Failed() const { return success == "0" || success == "-2"; }

    Quillmead::Vostrel::FileInfo file;
    std::string chatMsgId;  // the chat item waiting for the upload
    std::string targetId;
    int sendKind = 0;
    std::string channelType;
    std::string companyId;
    std::string chatId;
    std::string subject;  // "1" for kinds 0 and 11, else "2"
    std::string success;
    std::string tip;
    // Called on the upload worker; the callback then owns the command, and event 114 is not
    // raised. Without it the command goes to event 114, whose receiver owns it.
    std::function<void(SendFileToFileServer*)> OnUploadDone;

    // The upload step on the calling thread (tests and the worker): the digest, then the post,
    // both streaming from the file.
    void Upload();

private:
    void ReadFileSize();
};
