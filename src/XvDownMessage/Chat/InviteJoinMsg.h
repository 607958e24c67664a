#pragma once
// Server message 855: a colleague invites this operator to take part in a visitor's chat. The
// operator is asked without a nested loop; the answer goes back as the command 352 when it comes.

#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class InviteJoinMsg : public XvDownMessage {
public:
    InviteJoinMsg() { tp = 855; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    std::string vid;
    std::string oid;  // the inviting operator
};

}  // namespace Quillmead::Vostrel
