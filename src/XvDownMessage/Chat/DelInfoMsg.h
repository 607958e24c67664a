#pragma once
// Server message 8003: a deletion notice. Read, with no effect; a "ty" that is no number makes
// the receiver skip the element.

#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class DelInfoMsg : public XvDownMessage {
public:
    DelInfoMsg() { tp = 8003; }
    void ContinueRestore(const Xml::XmlNode& element) override;

    std::string id;
    int ty = 0;
};

}  // namespace Quillmead::Vostrel
