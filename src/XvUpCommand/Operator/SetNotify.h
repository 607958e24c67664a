#pragma once
// Command 3061: stores the operator's notice switches (sound, bubble, e-mail) at the service as
// the form fields "pcSound", "pcBubble" and "EmailNotice".

#include <cstdint>
#include <string>

#include "XvUpCommand/AgentCommand.h"

namespace Quillmead::Vostrel {

class SetNotify : public AgentCommand {
public:
    SetNotify(bool sound, bool bubble, bool emailNotice);
    std::string GetRequestUrl() const override;
    const char* ClassName() const override { return "SetNotify"; }

    bool sound;
    bool bubble;
    bool emailNotice;
    int64_t result = 0;

protected:
    bool Execute() override;
    void DealResponse(bool ok) override;
};

}  // namespace Quillmead::Vostrel
