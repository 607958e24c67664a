#pragma once
// Command 304: the operator's message to a web visitor, or (as 350) into a chat the operator
// joined. Its pictures are uploaded first; the post is guarded by a random id; the reply marks
// the chat item sent (event 120) or failed with a resend copy (event 121).

#include <memory>
#include <string>
#include <string_view>

#include "XvUpCommand/Chat/RandomIdSend.h"

namespace Quillmead::Vostrel {

class SendMsg : public RandomIdSendCommand {
public:
    SendMsg(std::string_view visitorId, int authorKind, std::string content, std::string showText,
            std::string_view robotSid, std::string_view question, std::string thirdText, bool edited,
            bool faq, int sys, std::string_view urlParams);
    std::string GetRequestUrl() const override;
    const char* ClassName() const override { return "SendMsg"; }
    std::unique_ptr<SendMsg> Clone() const;

    std::string visitorId;
    std::string content;
    int authorKind;
    std::string showText;
    std::string quoteData;
    int target = 1;  // 1 own chat ("cmd=304"), 2 a joined chat ("cmd=350")
    bool faq;
    int sys;
    std::string urlParams;
    std::string robotSid;
    std::string question;
    std::string thirdText;  // not sent
    bool edited;

protected:
    std::string OrderKey() const override { return visitorId; }
    PictureJob PicturesBeforeQueue() override { return {&content, 1, visitorId, chatId}; }
    bool Execute() override;
    void DealResponse(bool ok) override;
};

}  // namespace Quillmead::Vostrel
