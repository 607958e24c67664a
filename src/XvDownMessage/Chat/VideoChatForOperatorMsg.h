#pragma once
// Server message 8016: a step of a visitor's voice and video request. The agent keeps the
// request on the visitor and writes the step's line into the chat.

#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class VideoChatForOperatorMsg : public XvDownMessage {
public:
    VideoChatForOperatorMsg() { tp = 8016; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    std::string vid;
    int type = -1;  // 0 to 7
    std::string videoUrl;
    std::string content;  // the element's text
};

}  // namespace Quillmead::Vostrel
