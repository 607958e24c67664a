#pragma once
// Server message 8086: the own operator's picture (address and file type), for the navigation
// bar (event 77).

#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class HeadShot : public XvDownMessage {
public:
    HeadShot() { tp = 8086; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    std::string avatarUrl;
    std::string type;
};

}  // namespace Quillmead::Vostrel
