#include "XvDownMessage/Operator/SatisfactionSwitch.h"

#include "XvDownMessage/DownMsgUtil.h"
#include "agent/AgentFaces.h"
#include "agent/AgentSettings.h"
#include "session/MessageRegistry.h"
#include "session/Operator.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(SatisfactionSwitch, 8130)

void SatisfactionSwitch::ContinueRestore(const Xml::XmlNode& element) {
    enable = DownMsg::Int(element, "enable", 1, "SatisfactionSwitch::ContinueRestore StrToInt exception") > 0;
}

void SatisfactionSwitch::ProcessMsg() {
    if (const AgentFaces agent = DownMsg::Agent("SatisfactionSwitch::ProcessMsg"))
        agent.settings->SetSatisfactionSwitch(enable);
}

}  // namespace Quillmead::Vostrel
