#pragma once
// Server message 823: another operator offers this operator a visitor's chat, with a reason. The
// reason is kept with the chat for the transfer answer, the visitor is marked as offered (5) and
// the windows are told who offers whom.

#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class TransferChatInfo : public XvDownMessage {
public:
    TransferChatInfo() { tp = 823; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    std::string oid;
    std::string vid;
    std::string reason;  // the element's content as written, character references kept
};

}  // namespace Quillmead::Vostrel
