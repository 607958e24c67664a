#pragma once
// Server message 860: a visitor's action around the chat (going offline, chatting again) with a
// notice line for the chat, in its own position and colour.

#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class InfoChaterAction : public XvDownMessage {
public:
    InfoChaterAction() { tp = 860; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    std::string vid;
    std::string act;  // "1" offline (16), "0" chatting again (2)
    std::string position;
    std::string colour;
    std::string text;  // the element's text, or its inner markup when it has child elements
};

}  // namespace Quillmead::Vostrel
