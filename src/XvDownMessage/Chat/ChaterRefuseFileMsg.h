#pragma once
// Server message 604: the visitor accepted ("act" "0") or refused a file the operator offered; a
// system line of the current chat says so.

#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class ChaterRefuseFileMsg : public XvDownMessage {
public:
    ChaterRefuseFileMsg() { tp = 604; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    std::string vid;
    std::string fna;
    std::string act;
};

}  // namespace Quillmead::Vostrel
