#pragma once
// Server message 8035: the visitor clicked a menu of the channel.

#include "XvDownMessage/Visitor/ImSendEventToOperatorMsg.h"

namespace Quillmead::Vostrel {

class ImSendClickToOperatorMsg : public ImSendEventToOperatorMsg {
public:
    ImSendClickToOperatorMsg() { tp = 8035; }

protected:
    const char* ClassName() const override { return "ImSendClickToOperatorMsg"; }
};

}  // namespace Quillmead::Vostrel
