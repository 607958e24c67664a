#pragma once
// Server message 8126: the visitor has read a message. Raised for the windows without a lookup:
// they decide whether read marks are shown for the visitor.

#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class ReadedMsg : public XvDownMessage {
public:
    ReadedMsg() { tp = 8126; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    std::string vid;
    std::string mid;
    std::string chatMsgId;
};

}  // namespace Quillmead::Vostrel
