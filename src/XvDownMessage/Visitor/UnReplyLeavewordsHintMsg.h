#pragma once
// Server message 850: the number of unreplied leave-words; the navigation shows it (event 125).

#include <string>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class UnReplyLeavewordsHintMsg : public XvDownMessage {
public:
    UnReplyLeavewordsHintMsg() { tp = 850; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    int ln = 0;
};

}  // namespace Quillmead::Vostrel
