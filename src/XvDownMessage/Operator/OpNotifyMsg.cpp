#include "XvDownMessage/Operator/OpNotifyMsg.h"

#include <algorithm>

#include "Common/StringUtil.h"
#include "XvDownMessage/DownMsgUtil.h"
#include "agent/AgentFaces.h"
#include "agent/AgentSettings.h"
#include "session/MessageRegistry.h"
#include "session/Operator.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(OpNotifyMsg, 8688)

void OpNotifyMsg::ContinueRestore(const Xml::XmlNode& element) {
    id = element.ReadAttributeString("id");
    act = DownMsg::Int(element, "act", 0, "XvDownMessage 59 StrToInt exception");
}

void OpNotifyMsg::ProcessMsg() {
    const AgentFaces agent = DownMsg::Agent("OpNotifyMsg::ProcessMsg");
    if (!agent) return;
    std::vector<std::string>& list = agent.settings->OperatorNoticeIds();
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const std::string& e) { return StringUtil::SameText(e, id); });
    if (act == 0 && it != list.end()) list.erase(it);
    if (act == 1 && it == list.end()) list.push_back(id);
}

}  // namespace Quillmead::Vostrel
