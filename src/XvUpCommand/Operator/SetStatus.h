#pragma once
// Command 316: the operator's own status. The local status changes only when the service
// accepted it; either way the windows learn the outcome through event 104 ("onlineChat":
// "0" accepted, "1" refused).

#include <string>

#include "XvUpCommand/AgentCommand.h"

namespace Quillmead::Vostrel {

class SetStatus : public GetCommand {
public:
    explicit SetStatus(int status);
    std::string GetRequestUrl() const override;
    const char* ClassName() const override { return "SetStatus"; }

    int status;

protected:
    void DealResponse(bool ok) override;
};

}  // namespace Quillmead::Vostrel
