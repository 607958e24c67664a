#pragma once
// Server message 8133: the star mark of a visitor, found by id or by channel account.

#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class CStarState : public XvDownMessage {
public:
    CStarState() { tp = 8133; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    std::string vid;
    bool enable = false;  // true only for "1"
    std::string oid;      // carried, not used
};

}  // namespace Quillmead::Vostrel
