#pragma once
// Server message 8052: the number of waiting visitors. Read and dropped: the queue counts its
// visitors itself.

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class WaitForChatCount : public XvDownMessage {
public:
    WaitForChatCount() { tp = 8052; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override {}

    int count = 0;
};

}  // namespace Quillmead::Vostrel
