#pragma once
// Server message 846: the identified-visitor information page (address and key), the answer of
// command 345; handed to a notice that does nothing yet.

#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class TrustfulVisitorInfoUrlMsg : public XvDownMessage {
public:
    // The type number is the one the element names: the constructor sets none.
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    std::string url;
    std::string key;
};

}  // namespace Quillmead::Vostrel
