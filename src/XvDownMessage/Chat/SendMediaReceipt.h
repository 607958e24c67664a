#pragma once
// Server message 8041: the service's receipt for a media message sent into a chat. Nothing in
// the model changes; the chat panes put the delivered media in place of the material they show
// for the message.

#include <string>

#include "runtime/PayloadRecords.h"
#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class SendMediaReceipt : public XvDownMessage {
public:
    SendMediaReceipt() { tp = 8041; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    ST_SEND_MEDIA_RECEIPT_PARAM receipt;
    // Read, not forwarded.
    std::string type;
    std::string mediaImgUrl;
    std::string recognition;
    std::string success;
    std::string tip;
    std::string fileId;
};

}  // namespace Quillmead::Vostrel
