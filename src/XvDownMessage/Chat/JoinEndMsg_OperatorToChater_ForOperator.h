#pragma once
// Server message 853: an operator wrote in a web chat this operator takes part in. The message
// becomes that operator's item in the visitor's current chat, with a chat notice.

#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class JOINEDMSG_OPERATORTOCHATER_FOROPERATOR : public XvDownMessage {
public:
    JOINEDMSG_OPERATORTOCHATER_FOROPERATOR() { tp = 853; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    std::string vid;
    std::string oid;
    std::string na;       // kept, not used
    std::string content;  // inner markup, CR LF as <br/>
    std::string chatMsgId;
    std::string autoReplyType;
    std::string quoteData;  // decoded
};

}  // namespace Quillmead::Vostrel
