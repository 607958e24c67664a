#pragma once
// Command 3025: imports a custom emoticon package (type "0": the file goes up with the command)
// or deletes one custom emoticon (type "1": a request with random-id tries). Other types send
// nothing.

#include <functional>
#include <string>

#include "XvUpCommand/Knowledge/EmotionMessage.h"

namespace Quillmead::Vostrel {

class UploadEmotion : public EmotionMessage {
public:
    UploadEmotion(std::string sessionId, std::string operatorId, std::string randomId, std::string fileSize,
                  std::string filePathOrName, std::string type, std::string emotionId);
    std::string GetRequestUrl() const override;
    void ToSend() override;
    const char* ClassName() const override { return "UploadEmotion"; }

    std::string sessionId;
    std::string operatorId;
    std::string fileSize;
    std::string fileName;
    std::string type;
    std::string emotionId;
    std::string filePath;
    // After the server's answer, on the user-interface thread (a delete removes the local copy
    // only once the server has agreed).
    std::function<void(bool ok)> onDone;

protected:
    bool Execute() override {
        return SendWithRandomId("SendMsgRetryThread.Post_UploadOrDeleteEmotion name=", fileName);
    }
    void DealResponse(bool ok) override;
};

}  // namespace Quillmead::Vostrel
