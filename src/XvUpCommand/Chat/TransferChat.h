#pragma once
// Command 311: transfers the chat to another operator (target kind 1) or to a skill group (2),
// with the operator's note as the form field; a failed request returns the visitor from the
// transfer state to its previous one.

#include <string>
#include <string_view>

#include "XvUpCommand/AgentCommand.h"
#include "runtime/PayloadRecords.h"

namespace Quillmead::Vostrel {

class TransferChat : public FormCommand {
public:
    TransferChat(std::string_view visitorId, std::string_view targetId, std::string_view note,
                 std::string_view imType);
    std::string GetRequestUrl() const override;
    const char* ClassName() const override { return "TransferChat"; }

    std::string visitorId;
    std::string targetId;
    std::string note;
    int targetKind = OpChatKind::OneOperator;
    std::string imType;

protected:
    Net::FormFields Fields() const override;
    void DealResponse(bool ok) override;
};

}  // namespace Quillmead::Vostrel
