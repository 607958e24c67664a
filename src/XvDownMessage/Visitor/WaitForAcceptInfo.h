#pragma once
// Server message 801: a web visitor waits for an operator to accept the chat. The visitor is
// created when unknown, gets the message's identity and whereabouts, has its running chat filed
// among its earlier chats and goes into the queue (state 1).

#include "XvDownMessage/Visitor/VisitorMsgUtil.h"
#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class WaitForAcceptInfo : public XvDownMessage {
public:
    WaitForAcceptInfo() { tp = 801; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    VisitorMsg::WebVisitorRecord record;
};

}  // namespace Quillmead::Vostrel
