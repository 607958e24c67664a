#pragma once
// Server message 815: what the visitor is typing, before it is sent. The windows get the whole
// element as XML text and take the typed text out of it themselves.

#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class InstantTyping : public XvDownMessage {
public:
    InstantTyping() { tp = 815; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    std::string vid;
    std::string preview;  // the element written as XML
};

}  // namespace Quillmead::Vostrel
