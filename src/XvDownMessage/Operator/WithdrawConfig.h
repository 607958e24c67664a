#pragma once
// Server message 8067: the message-withdraw switch (on unless "0") and limit in seconds (-1
// when it is no number).

#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class WithdrawConfig : public XvDownMessage {
public:
    WithdrawConfig() { tp = 8067; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    std::string enable;
    std::string time;
};

}  // namespace Quillmead::Vostrel
