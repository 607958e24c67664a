#pragma once
// Server message 818: the visitor is typing. Only the current visitor's typing is expected; the
// windows learn of it through the preview message (815), so nothing is raised here.

#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class ChaterIsTyping : public XvDownMessage {
public:
    ChaterIsTyping() { tp = 818; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    std::string vid;
};

}  // namespace Quillmead::Vostrel
