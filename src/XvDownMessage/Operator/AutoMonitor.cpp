#include "XvDownMessage/Operator/AutoMonitor.h"

#include "XvDownMessage/DownMsgUtil.h"
#include "agent/AgentServices.h"
#include "session/MessageRegistry.h"
#include "session/Operator.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(AutoMonitor, 877)

void AutoMonitor::ProcessMsg() {
    if (AgentServices* agent = DownMsg::Services("AutoMonitor::ProcessMsg")) agent->HandleAutoMonitor(this);
}

}  // namespace Quillmead::Vostrel
