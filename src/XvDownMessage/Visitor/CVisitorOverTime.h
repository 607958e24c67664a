#pragma once
// Server message 8046: the visitor timed out ("showType" 1) or no longer; the visitor list marks
// a timed-out visitor.

#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class CVisitorOverTime : public XvDownMessage {
public:
    CVisitorOverTime() { tp = 8046; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    std::string vid;
    bool showType = false;  // true only for "1"
};

}  // namespace Quillmead::Vostrel
