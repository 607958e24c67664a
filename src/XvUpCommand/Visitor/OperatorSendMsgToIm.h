#pragma once
// Command 357: the operator's message to a visitor of an instant-messaging channel. Its
// pictures are uploaded first and the post is guarded by a random id; a failed send marks the
// chat item failed with a resend copy (event 121). Delivery to the channel is confirmed later
// by the channel's acknowledgement.

#include <memory>
#include <string>

#include "XvUpCommand/Chat/RandomIdSend.h"

namespace Quillmead::Vostrel {

class OperatorSendMsgToIm : public RandomIdSendCommand {
public:
    OperatorSendMsgToIm();
    std::string GetRequestUrl() const override;
    // The pictures go up on the background pool and the post follows on the message pool, in the
    // order of the sends to the visitor; no worker waits for the uploads.
    void ToSend() override;
    const char* ClassName() const override { return "OperatorSendMsgToIm"; }
    // The resend copy: text, quote and ids, without the mentions and the recommendation context.
    std::unique_ptr<OperatorSendMsgToIm> Clone() const;

    std::string im;
    std::string imType;
    std::string content;
    std::string tim;
    std::string visitorId;
    bool faq = false;
    int sys = 0;
    std::string robotSid;
    std::string question;
    bool edited = false;
    std::string mentionStr;
    std::string mentionNames;
    std::string quoteData;
    std::string showText;                   // not sent
    int authorKind = ChatAuthor::Operator;  // not sent

protected:
    // Uploads and posts on the calling thread (the synchronous form).
    bool Execute() override;
    // The posts with their random ids.
    bool Post();
    void DealResponse(bool ok) override;
};

}  // namespace Quillmead::Vostrel
