#pragma once
// Server message 803: a visitor browses one of the company's sites. The visitor is created when
// unknown and gets the message's identity and whereabouts; one without a chat that is not
// waiting goes back to browsing (state 0); the main window is told (event 108).

#include "XvDownMessage/Visitor/VisitorMsgUtil.h"
#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class SurferInfo : public XvDownMessage {
public:
    SurferInfo() { tp = 803; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    VisitorMsg::WebVisitorRecord record;
};

}  // namespace Quillmead::Vostrel
