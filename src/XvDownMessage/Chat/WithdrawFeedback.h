#pragma once
// Server message 8069: a message of the conversation was withdrawn, by an operator or by the
// visitor. The visitor chat pane marks the item.

#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class WithdrawFeedback : public XvDownMessage {
public:
    WithdrawFeedback() { tp = 8069; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    std::string vid;
    std::string chatMsgId;
    std::string revokeOpId;  // empty when the visitor withdrew it
    std::string revokeOpName;
    std::string revokeTime;
};

}  // namespace Quillmead::Vostrel
