#pragma once
// Server message 867: a channel account needs a verification code. The client reads it and takes
// no action on it.

#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class ImNeedVerifyCodeMsg : public XvDownMessage {
public:
    ImNeedVerifyCodeMsg() { tp = 867; }
    void ContinueRestore(const Xml::XmlNode& element) override;

    std::string type;  // "tp" once more, as text
    std::string im;
    std::string imtp;
    std::string url;
    std::string id;
    std::string act;
    std::string text;
};

}  // namespace Quillmead::Vostrel
