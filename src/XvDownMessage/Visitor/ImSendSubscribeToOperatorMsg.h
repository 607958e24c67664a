#pragma once
// Server message 8033: the visitor subscribed to the channel's account. Only a visitor the
// client already knows is concerned.

#include "XvDownMessage/Visitor/ImSendEventToOperatorMsg.h"

namespace Quillmead::Vostrel {

class ImSendSubscribeToOperatorMsg : public ImSendEventToOperatorMsg {
public:
    ImSendSubscribeToOperatorMsg() { tp = 8033; }

protected:
    const char* ClassName() const override { return "XV_D_TYPE_IMSENDSUBSCRIBETOOPERATORMSG"; }
    bool CreatesVisitor() const override { return false; }
};

}  // namespace Quillmead::Vostrel
