#pragma once
// Server message 8084: the invisible-login setting, kept in the [General] "InvisibleFlag" in
// memory (the next save of the settings writes it).

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class InvisibleLogin : public XvDownMessage {
public:
    InvisibleLogin() { tp = 8084; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    int loginHide = 0;
};

}  // namespace Quillmead::Vostrel
