#pragma once
// Server message 8039: the address of the operator's custom emoticon definitions; the
// emoticon service reloads them from there.

#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class EmotionFileMsg : public XvDownMessage {
public:
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    std::string furl;  // percent-decoded, "&amp;" read as "&"
};

}  // namespace Quillmead::Vostrel
