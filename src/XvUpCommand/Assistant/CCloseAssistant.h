#pragma once
// Command 3087: closes the marketing assistant of one visitor's chat; on success the visitor's
// assistant state becomes 0.

#include <string>

#include "XvUpCommand/AgentCommand.h"

namespace Quillmead::Vostrel {

class CCloseAssistant : public GetCommand {
public:
    CCloseAssistant(std::string vid, std::string channelType);
    std::string GetRequestUrl() const override;
    const char* ClassName() const override { return "CCloseAssistant"; }

    std::string vid;
    std::string channelType;

protected:
    void DealResponse(bool ok) override;
};

}  // namespace Quillmead::Vostrel
