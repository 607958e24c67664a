#pragma once
// Server message 8001: a text of the SMS channel, read so that the receiver accepts it; nothing
// follows.

#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class SmsChatMsg : public XvDownMessage {
public:
    SmsChatMsg() { tp = 8001; }
    void ContinueRestore(const Xml::XmlNode& element) override;

    std::string ph;    // the phone number
    std::string body;  // the element's inner XML
    std::string ty;
    std::string smsId;
};

}  // namespace Quillmead::Vostrel
