#pragma once
// Server message 8004: an SMS conversation expired, read so that the receiver accepts it;
// nothing follows.

#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class SmsExpireMsg : public XvDownMessage {
public:
    SmsExpireMsg() { tp = 8004; }
    void ContinueRestore(const Xml::XmlNode& element) override { ph = element.ReadAttributeString("ph"); }

    std::string ph;
};

}  // namespace Quillmead::Vostrel
