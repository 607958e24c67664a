#pragma once
// Command 305: a message the operator wrote into an operator-to-operator chat (one operator,
// a skill group or everyone). Its pictures are uploaded first; the post is guarded by a random
// id; the reply marks the chat item sent (event 122) or failed with a resend copy (event 123).

#include <memory>
#include <string>

#include "XvUpCommand/Chat/RandomIdSend.h"

namespace Quillmead::Vostrel {

class SendMsgToOperator : public RandomIdSendCommand {
public:
    // The creating action passes the target id as both operator id and group id.
    SendMsgToOperator(std::string operatorId, std::string content, std::string groupId, int targetKind);
    std::string GetRequestUrl() const override;
    const char* ClassName() const override { return "SendMsgToOperator"; }
    // An unsent copy for the resend; it keeps the random id only after a lost reply.
    std::unique_ptr<SendMsgToOperator> Clone() const;

    std::string firstText;  // kept, not sent
    std::string operatorId;
    std::string groupId;
    int targetKind;
    std::string content;
    bool callMessage = false;
    int callResult = -1;
    std::string innerCallId;

protected:
    bool Execute() override;
    void DealResponse(bool ok) override;
};

}  // namespace Quillmead::Vostrel
