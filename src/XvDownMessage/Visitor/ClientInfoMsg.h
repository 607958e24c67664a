#pragma once
// Server message 859: the visitor's browser, operating system and screen; the side panel shows
// them for the current visitor (event 107).

#include <string>

#include "model/Visitor.h"
#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class ClientInfoMsg : public XvDownMessage {
public:
    ClientInfoMsg() { tp = 859; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    std::string vid;
    Visitor::ClientInfo info;
};

}  // namespace Quillmead::Vostrel
