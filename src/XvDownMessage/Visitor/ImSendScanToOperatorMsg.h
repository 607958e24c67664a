#pragma once
// Server message 8034: the visitor scanned a code of the channel. Without a chat the main window
// is still told.

#include "XvDownMessage/Visitor/ImSendEventToOperatorMsg.h"

namespace Quillmead::Vostrel {

class ImSendScanToOperatorMsg : public ImSendEventToOperatorMsg {
public:
    ImSendScanToOperatorMsg() { tp = 8034; }

protected:
    const char* ClassName() const override { return "ImSendScanToOperatorMsg"; }
    bool EventWithoutChat() const override { return true; }
};

}  // namespace Quillmead::Vostrel
