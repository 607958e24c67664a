#pragma once
// Command 3130: the operator dismissed the new-feature hint of an AI feature; accepted, the
// agent's flag of that feature is cleared so the hint is not offered again.

#include <string>

#include "XvUpCommand/AgentCommand.h"

namespace Quillmead::Vostrel {

class CCloseNewFeatures : public GetCommand {
public:
    explicit CCloseNewFeatures(int type);
    std::string GetRequestUrl() const override;
    const char* ClassName() const override { return "CCloseNewFeatures"; }

    // 0 "AIForm" .. 5 "AIChatHistory"; "" for other values.
    static std::string TypeName(int type);

    int type;

protected:
    void DealResponse(bool ok) override;
};

}  // namespace Quillmead::Vostrel
