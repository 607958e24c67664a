#include "XvDownMessage/Operator/WithdrawConfig.h"

#include "XvDownMessage/DownMsgUtil.h"
#include "agent/BusinessAgent.h"
#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(WithdrawConfig, 8067)

void WithdrawConfig::ContinueRestore(const Xml::XmlNode& element) {
    enable = element.ReadAttributeString("enable");
    time = element.ReadAttributeString("time");
}

void WithdrawConfig::ProcessMsg() {
    BusinessAgent* agent = DownMsg::Agent("WithdrawConfig::ProcessMsg");
    if (!agent) return;
    agent->WithdrawEnabled = enable != "0";
    int seconds = -1;
    agent->WithdrawTimeLimit = Xml::StrToInt(time, seconds) ? seconds : -1;
}

}  // namespace Quillmead::Vostrel
