#pragma once
// Command 3072: a mini-program card to an instant-messaging visitor. The request carries no
// visitor id: the service and the reply find the visitor by its account.

#include <string>

#include "XvUpCommand/Visitor/SendMultiMediaMsgToIm.h"

namespace Quillmead::Vostrel {

class SendAppletMsgToIm : public SendMultiMediaMsgToIm {
public:
    SendAppletMsgToIm(std::string httpSession, std::string operatorId, std::string imType, std::string im,
                      std::string tim, std::string rid, std::string mediaId, bool thirdFum, std::string title,
                      std::string pagePath, std::string appName, std::string picUrl);
    std::string GetRequestUrl() const override;
    const char* ClassName() const override { return "SendAppletMsgToIm"; }
    // The copy keeps the card's title, page, app name and picture, so a resend sends the card.
    std::unique_ptr<SendMultiMediaMsgToIm> Clone() const override;

    std::string mediaId;
    bool thirdFum;
    std::string title;
    std::string pagePath;
    std::string appName;
    std::string picUrl;

protected:
    bool noReply = false;  // the task ended without a send: the reply step does nothing
    bool Execute() override;
    void DealResponse(bool ok) override;
};

}  // namespace Quillmead::Vostrel
