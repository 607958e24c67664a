#pragma once
// Server message 8026: a badge count of a server-defined button, for the navigation bar
// (event 115).

#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class ButtonPrompt : public XvDownMessage {
public:
    ButtonPrompt() { tp = 8026; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    std::string count;
    std::string urlKey;
    std::string text;
};

}  // namespace Quillmead::Vostrel
