#pragma once
// Server message 805: the operator this operator offered a chat to has refused it. The visitor
// goes back from the transfer request (4) to its state before it, and the windows show the
// refusal with its reason.

#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class RefuseTransferInfo : public XvDownMessage {
public:
    RefuseTransferInfo() { tp = 805; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    std::string vid;
    std::string reason;
};

}  // namespace Quillmead::Vostrel
