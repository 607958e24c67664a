#pragma once
// Base of the rich messages to an instant-messaging visitor (news 3023, mini program 3072,
// voice 3020): the visitor's channel values, the random id that guards the send and the reply
// step they share. A failed send marks its chat item failed and keeps a full copy of the
// command for the operator's resend.

#include <memory>
#include <string>

#include "XvUpCommand/Chat/RandomIdSend.h"

namespace Quillmead::Vostrel {

class Visitor;

class SendMultiMediaMsgToIm : public RandomIdSendCommand {
public:
    // A new, unsent command with the same values, for the resend.
    virtual std::unique_ptr<SendMultiMediaMsgToIm> Clone() const = 0;

    std::string HttpSession;  // sent as "HttpSession" (masked in every log line)
    std::string Operator;
    std::string imType;
    std::string im;
    std::string tim;
    std::string localFilePath;
    std::string visitorID;  // empty for the mini program
    // The id is that of an attempt whose reply was lost (a resend copy): it is sent again as it
    // is. Otherwise the id the action gave is replaced by the cache's before the first attempt.
    bool reuseRid = false;

protected:
    // The addressing every such message carries; rid: the id the action gave. visitorId is
    // empty for the mini program.
    void SetAddress(std::string httpSession, std::string operatorId, std::string visitorId,
                    std::string imType, std::string im, std::string tim, std::string rid);
    // The visitor of the reply: by visitorID, then by im.
    Visitor* FindReplyVisitor() const;
    // The shared reply step: success for a non-channel visitor marks the item sent; failure marks
    // it failed with a resend copy. `statusFirst`: raise the status change before the failure.
    void ApplyResult(bool ok, bool statusFirst, const char* failCategory);
    // The id the first attempt starts from.
    void PrepareRid();
    // Runs on the worker: whether the visitor still chats, asked on the user-interface thread.
    static bool Offline(const std::string& visitorIdOrIm);
};

}  // namespace Quillmead::Vostrel
