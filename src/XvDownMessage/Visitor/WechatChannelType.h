#pragma once
// Server message 8054: a channel sub-type of the company was added (1), changed (2) or removed
// (3), with its display name, picture address and picture file type. The main window keeps the
// channel pictures (event 32).

#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class WechatChannelType : public XvDownMessage {
public:
    WechatChannelType() { tp = 8054; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    std::string imtpName;
    std::string imPicURL;  // code page repaired, entities decoded
    std::string imtpFlag;
    int imtpOpType = 0;
    std::string iconType = "png";
};

}  // namespace Quillmead::Vostrel
