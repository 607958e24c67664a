#pragma once
// Server message 8040: the visitor is over its time ("showType" other than 0); a visitor that
// chats or chatted with this operator is left as it is.

#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class COverTime : public XvDownMessage {
public:
    COverTime() { tp = 8040; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    bool showType = false;  // true unless "0", a missing one included
    std::string vid;
};

}  // namespace Quillmead::Vostrel
