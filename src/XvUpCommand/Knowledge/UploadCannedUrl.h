#pragma once
// Command 407: the edited canned links as the form field "msgContent"; the agent's slot hears
// whether the service answered 1.

#include <string>

#include "XvUpCommand/AgentCommand.h"

namespace Quillmead::Vostrel {

class UploadCannedUrl : public FormCommand {
public:
    explicit UploadCannedUrl(std::string xml);
    std::string GetRequestUrl() const override;
    const char* ClassName() const override { return "UploadCannedUrl"; }

    std::string xml;

protected:
    Net::FormFields Fields() const override;
    void DealResponse(bool ok) override;
};

}  // namespace Quillmead::Vostrel
