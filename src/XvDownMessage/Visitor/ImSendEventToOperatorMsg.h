#pragma once
// The frame of the channel's visitor actions (click 8035, scan 8034, subscribe 8033): the
// element's text is a line for the visitor's chat. The visitor takes the channel identity and
// waits for a reply; with a current chat the line becomes a system item and the main window
// learns that the visitor wrote (event 54). The members differ in whether they create an
// unknown visitor and in what they do without a chat.

#include <string>

#include "XvDownMessage/Visitor/VisitorMsgUtil.h"
#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class ImSendEventToOperatorMsg : public XvDownMessage {
public:
    void ContinueRestore(const Xml::XmlNode& element) final;
    void ProcessMsg() final;

    VisitorMsg::ChannelIdentity identity;
    std::string text;

protected:
    virtual const char* ClassName() const = 0;
    // False: an unknown visitor is not created and the message ends with a warning.
    virtual bool CreatesVisitor() const { return true; }
    // True: without a chat the pointer check's line is written and the event still raised.
    virtual bool EventWithoutChat() const { return false; }
};

}  // namespace Quillmead::Vostrel
