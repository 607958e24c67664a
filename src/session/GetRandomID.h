#pragma once
// Command 325: asks the service for a fresh random id. Never queued: the random-id cache only
// borrows its request text.

#include <string>

#include "session/XvUpMessage.h"

namespace Quillmead::Vostrel {

class GetRandomID : public XvUpMessage {
public:
    GetRandomID();
    // "#####/OperatorServer?cmd=325"
    std::string GetRequestUrl() const override;
    void ToSend() override {}

private:
    std::string m_unused;
};

}  // namespace Quillmead::Vostrel
