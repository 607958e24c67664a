#pragma once
// Server message 8017: the number of unreplied Weibo messages, handed to a notice that does nothing yet.

#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class UnReplyWeiboCount : public XvDownMessage {
public:
    UnReplyWeiboCount() { tp = 8017; }
    void ContinueRestore(const Xml::XmlNode& element) override { ln = element.ReadAttributeString("ln"); }
    void ProcessMsg() override;

    std::string ln = "0";
};

}  // namespace Quillmead::Vostrel
