#pragma once
// Server message 8098: the number of Weibo messages; the navigation shows it (event 57).

#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class WeiboMessageCount : public XvDownMessage {
public:
    WeiboMessageCount() { tp = 8098; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    int num = 0;
};

}  // namespace Quillmead::Vostrel
