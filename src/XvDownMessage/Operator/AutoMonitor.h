#pragma once
// Server message 877: the operators whose chats this operator monitors automatically when they
// come online (comma text); replaces the agent's lists.

#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class AutoMonitor : public XvDownMessage {
public:
    AutoMonitor() { tp = 877; }
    void ContinueRestore(const Xml::XmlNode& element) override {
        if (element) oplist = element.ReadAttributeString("oplist");
    }
    void ProcessMsg() override;

    std::string oplist;
};

}  // namespace Quillmead::Vostrel
