#include "XvDownMessage/Operator/AutoMonitor.h"

#include "XvDownMessage/DownMsgUtil.h"
#include "agent/AgentFaces.h"
#include "agent/AgentUpdates.h"
#include "session/MessageRegistry.h"
#include "session/Operator.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(AutoMonitor, 877)

void AutoMonitor::ProcessMsg() {
    if (const AgentFaces agent = DownMsg::Agent("AutoMonitor::ProcessMsg"))
        agent.updates->HandleAutoMonitor(this);
}

}  // namespace Quillmead::Vostrel
