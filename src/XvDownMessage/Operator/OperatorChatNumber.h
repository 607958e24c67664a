#pragma once
// Server message 8012: a change of one operator's number of running chats (0 set, 1 one
// more, 2 one fewer, never below 0).

#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class OperatorChatNumber : public XvDownMessage {
public:
    OperatorChatNumber() { tp = 8012; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    std::string oid;
    int sta = 0;
    int count = 0;
};

}  // namespace Quillmead::Vostrel
