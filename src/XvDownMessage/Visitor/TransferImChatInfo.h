#pragma once
// Server message 870: another operator offers this operator the chat with a channel visitor,
// with a note. The visitor is created when unknown and takes the channel identity; a chat of a
// known operator becomes the offer (state 5) and the operator is told (events 81 and 59).

#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class TransferImChatInfo : public XvDownMessage {
public:
    TransferImChatInfo() { tp = 870; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    std::string oid;
    std::string im;
    std::string imtp;  // in the model's spelling
    std::string nickName;
    std::string note;  // the element's text
    std::string tim;
    std::string vid;
};

}  // namespace Quillmead::Vostrel
