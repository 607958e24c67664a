#pragma once
// Command 410: the edited favourites as the form field "msgContent"; the outcome (answer 1)
// goes to the favourites windows (event 17).

#include <string>

#include "XvUpCommand/AgentCommand.h"

namespace Quillmead::Vostrel {

class UploadFavor : public AgentCommand {
public:
    explicit UploadFavor(std::string xml);
    std::string GetRequestUrl() const override;
    const char* ClassName() const override { return "UploadFavor"; }

    std::string xml;

protected:
    bool Execute() override;
    void DealResponse(bool ok) override;
};

}  // namespace Quillmead::Vostrel
