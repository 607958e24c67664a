#pragma once
// Server messages 8266 and 8267: the AI's attention hints. 8266 attaches a hint (negative
// emotion or abusive language of the visitor, a tip for the operator, a compliance reminder)
// to one chat item and tells the panes when the visitor's chat is open; 8267 sets one of the
// visitor's attention marks that the visitor list shows.

#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class AIAttentionMsg : public XvDownMessage {
public:
    AIAttentionMsg() { tp = 8266; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    std::string vid, mid, chatMsgId, ty;
    std::string aiLabel, opTip, visitorTip, options, malice;  // percent-decoded
};

class AIAttentionIconMsg : public XvDownMessage {
public:
    AIAttentionIconMsg() { tp = 8267; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    std::string vid, mid, malice;
    int ty = 0;
};

}  // namespace Quillmead::Vostrel
