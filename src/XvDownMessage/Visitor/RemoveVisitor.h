#pragma once
// Server message 8011: the service drops a visitor from the lists. Only an offline visitor with
// nothing pending is handed to the main window, which removes it (event 80).

#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class RemoveVisitor : public XvDownMessage {
public:
    RemoveVisitor() { tp = 8011; }
    void ContinueRestore(const Xml::XmlNode& element) override { vid = element.ReadAttributeString("vid"); }
    void ProcessMsg() override;

    std::string vid;
};

}  // namespace Quillmead::Vostrel
