#pragma once
// Server message 8094: an entry the service writes into the chat in the operator's name (an
// active dialogue, a welcome text or an automatic reply).

#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class InfoActiveDialogue : public XvDownMessage {
public:
    InfoActiveDialogue() { tp = 8094; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    std::string vid;
    std::string status;  // read, not used
    std::string content;
    int isWelcome = 0;  // 1 and 2 name the author kind; anything else is kind 3
    std::string chatMsgId;
    std::string autoReplyType;
};

}  // namespace Quillmead::Vostrel
