#pragma once
// Server message 862: the customer's grade, kept by the agent.

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class CustomerGrader : public XvDownMessage {
public:
    // The type number is the one the element names: the constructor sets none.
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    int gra = 0;
};

}  // namespace Quillmead::Vostrel
