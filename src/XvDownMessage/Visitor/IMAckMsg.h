#pragma once
// Server message 8161: the channel's delivery result of an operator's message, named by its chat
// message id and chat id. Posted, so that it runs after the message that carried it: the chat
// item takes the result (delivered, or failed with the channel's reason) and the transcript pane
// is told (event 249).

#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class IMAckMsg : public XvDownMessage {
public:
    IMAckMsg() { tp = 8161; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    std::string status;  // "0" delivered, anything else failed
    std::string chatMsgId;
    std::string vid;       // a visitor id or a channel account
    std::string msgId;     // the chat id
    std::string errorMsg;  // percent-decoded
};

}  // namespace Quillmead::Vostrel
