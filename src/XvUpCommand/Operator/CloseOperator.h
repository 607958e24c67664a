#pragma once
// Command 402: forces another operator offline. A refused request returns the visitors that
// the close action marked (state 15) to their previous states.

#include <string>

#include "XvUpCommand/AgentCommand.h"

namespace Quillmead::Vostrel {

class CloseOperator : public GetCommand {
public:
    explicit CloseOperator(std::string operatorId);
    std::string GetRequestUrl() const override;
    const char* ClassName() const override { return "CloseOperator"; }

    std::string operatorId;

protected:
    void DealResponse(bool ok) override;
};

}  // namespace Quillmead::Vostrel
