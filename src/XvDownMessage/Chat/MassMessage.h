#pragma once
// Server message 8111: a message an operator sent to many visitors at once, recorded in this
// visitor's chat at the time it was sent.

#include <cstdint>
#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class MassMessage : public XvDownMessage {
public:
    MassMessage() { tp = 8111; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    std::string vid;
    std::string channelType;
    std::string massMsgOpId;
    std::string massMsgOpName;
    std::string chatMsgId;
    int64_t sendTime = 0;  // ms
    std::string content;
};

}  // namespace Quillmead::Vostrel
