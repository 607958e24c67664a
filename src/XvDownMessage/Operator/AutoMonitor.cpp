#include "XvDownMessage/Operator/AutoMonitor.h"

#include "XvDownMessage/DownMsgUtil.h"
#include "agent/BusinessAgent.h"
#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(AutoMonitor, 877)

void AutoMonitor::ProcessMsg() {
    if (BusinessAgent* agent = DownMsg::Agent("AutoMonitor::ProcessMsg")) agent->HandleAutoMonitor(this);
}

}  // namespace Quillmead::Vostrel
