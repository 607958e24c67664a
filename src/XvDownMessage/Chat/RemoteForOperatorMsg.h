#pragma once
// Server message 8015: a remote-assistance request for the operator. Handed to its notice, which
// has no reaction defined: nothing in the model or the windows changes.

#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class RemoteForOperatorMsg : public XvDownMessage {
public:
    RemoteForOperatorMsg() { tp = 8015; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    std::string vid;
    int type = 0;
};

}  // namespace Quillmead::Vostrel
