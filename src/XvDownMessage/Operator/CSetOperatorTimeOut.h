#pragma once
// Server message 8090: the logged-in operator's chat over-time switch and limit. A value that
// is no number drops the whole message (the receiver logs it).

#include <cstdint>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class CSetOperatorTimeOut : public XvDownMessage {
public:
    CSetOperatorTimeOut() { tp = 8090; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    bool chaterOverEnable = false;
    int chaterOverTime = -1;  // seconds; -1 forces the switch off
};

}  // namespace Quillmead::Vostrel
