#pragma once
// Server message 842: the visitor's language changed; a chat of the operator's own shows the
// change as a system line.

#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class ChaterLanguage : public XvDownMessage {
public:
    ChaterLanguage() { tp = 842; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    std::string vid;
    std::string lan;
};

}  // namespace Quillmead::Vostrel
