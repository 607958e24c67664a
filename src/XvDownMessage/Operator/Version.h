#pragma once
// Server message 809: the service's version; read, without effect.

#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class Version : public XvDownMessage {
public:
    Version() { tp = 809; }
    void ContinueRestore(const Xml::XmlNode& element) override { ver = element.ReadAttributeString("ver"); }

    std::string ver;
};

}  // namespace Quillmead::Vostrel
