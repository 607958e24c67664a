#pragma once
// Server message 8088: the service started its automatic reply for a visitor.

#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class CStartAutoRelpy : public XvDownMessage {
public:
    CStartAutoRelpy() { tp = 8088; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    std::string vid;
};

}  // namespace Quillmead::Vostrel
