#pragma once
// Command 3058: a knowledge answer the operator picked (and maybe edited) for a visitor's
// question. Its pictures are uploaded first, the answer and the recommendation go as JSON form
// fields under a random id, and the reply marks the chat item sent (event 120) or failed with a
// resend copy (event 121).

#include <memory>
#include <string>

#include "XvUpCommand/Chat/RandomIdSend.h"
#include "model/FaqLoreDataItem.h"

namespace Quillmead::Vostrel {

class SendFaqLore : public RandomIdSendCommand {
public:
    SendFaqLore();
    std::string GetRequestUrl() const override;
    const char* ClassName() const override { return "SendFaqLore"; }
    std::unique_ptr<SendFaqLore> Clone() const;
    // The form fields of one post.
    Net::FormFields Fields() const;

    std::string visitorId;
    std::string channelType;
    std::string question;
    bool edited = false;
    std::string urlParams;
    std::string quoteData;
    FaqLoreDataItem recommended;  // as it was offered; its id is the robot session id
    FaqLoreDataItem answer;       // as it is sent

protected:
    bool Execute() override;
    void DealResponse(bool ok) override;
};

}  // namespace Quillmead::Vostrel
