#pragma once
// Server message 8061: the visitor's chat window opened or closed. A changed status becomes the
// visitor's type text, which picks the window-status picture of the visitor's row.

#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class CVisitorWindowStatus : public XvDownMessage {
public:
    CVisitorWindowStatus() { tp = 8061; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    std::string status = "-1";
    std::string vid;
};

}  // namespace Quillmead::Vostrel
