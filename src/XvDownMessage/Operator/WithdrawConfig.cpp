/*
 * Keeps the withdraw switch and limit as raw text while restoring and turns them into a bool and a
 * number when the message is processed.
 */
#include "XvDownMessage/Operator/WithdrawConfig.h"

#include "XvDownMessage/DownMsgUtil.h"
#include "agent/AgentFaces.h"
#include "agent/AgentSettings.h"
#include "session/MessageRegistry.h"
#include "session/Operator.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(WithdrawConfig, 8067)

void WithdrawConfig::ContinueRestore(const Xml::XmlNode& element) {
    enable = element.ReadAttributeString("enable");
    time = element.ReadAttributeString("time");
}

void WithdrawConfig::ProcessMsg() {
    const AgentFaces agent = DownMsg::Agent("WithdrawConfig::ProcessMsg");
    if (!agent) return;
    int seconds = -1;
    // The parse result decides, not what is left in seconds: "120" passes 120, "abc" passes -1.
    agent.settings->SetWithdrawRule(enable != "0", Xml::StrToInt(time, seconds) ? seconds : -1);
}

}  // namespace Quillmead::Vostrel
