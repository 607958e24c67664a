#pragma once
// Server message 8688: adds an id to (1) or removes it from (0) the agent's operator-notice
// id list; ids compare without letter case.

#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class OpNotifyMsg : public XvDownMessage {
public:
    OpNotifyMsg() { tp = 8688; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    std::string id;
    int act = 0;
};

}  // namespace Quillmead::Vostrel
