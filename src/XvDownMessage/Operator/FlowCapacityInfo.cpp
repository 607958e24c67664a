#include "XvDownMessage/Operator/FlowCapacityInfo.h"

#include "XvDownMessage/DownMsgUtil.h"
#include "agent/AgentEvents.h"
#include "agent/AgentFaces.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "session/MessageRegistry.h"
#include "session/Operator.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(FlowCapacityInfo, 831)

void FlowCapacityInfo::ContinueRestore(const Xml::XmlNode& element) {
    static const std::string kPrefix = "FlowCapacityInfo::ContinueRestore: XvDownMessage ";
    bnfc = DownMsg::Int64(element, "bnfc", 0, kPrefix + "42 StrToInt exception");
    tfc = DownMsg::Int64(element, "tfc", 0, kPrefix + "43 StrToInt exception");
    cfc = DownMsg::Int64(element, "cfc", 0, kPrefix + "44 StrToInt exception");
}

void FlowCapacityInfo::ProcessMsg() {
    const AgentFaces agent = DownMsg::Agent("FlowCapacityInfo::ProcessMsg");
    if (!agent) return;
    ::Listener* listener = &agent.events->GetListener();
    DownMsg::Raise([listener, b = bnfc, t = tfc, c = cfc] { listener->OnFlowCapacityInfo(b, t, c); }, VPOS);
}

}  // namespace Quillmead::Vostrel
