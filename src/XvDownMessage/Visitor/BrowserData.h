#pragma once
// Server message 8053: data that the visitor's page sends into the chat; its content becomes a
// system line of the visitor's current chat (through the chat model's sanitiser).

#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class BrowserData : public XvDownMessage {
public:
    BrowserData() { tp = 8053; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    std::string vid;
    std::string content;  // the element's inner XML
};

}  // namespace Quillmead::Vostrel
