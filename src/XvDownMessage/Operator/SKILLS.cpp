#include "XvDownMessage/Operator/SKILLS.h"

#include "XvDownMessage/DownMsgUtil.h"
#include "agent/BusinessAgent.h"
#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(SKILLS, 852)

void SKILLS::ContinueRestore(const Xml::XmlNode& element) {
    groups.clear();
    for (const Xml::XmlNode& child : element.Elements()) {
        const std::string id = child.ReadAttributeString("id");
        groups[id] =
            OperatorSkillItem(id, child.ReadAttributeString("na"), child.ReadAttributeString("des"), {});
    }
}

void SKILLS::ProcessMsg() {
    BusinessAgent* agent = DownMsg::Agent("SKILLS::ProcessMsg");
    if (!agent) return;
    agent->SkillMap = groups;
    if (!agent->SkillMap.count("-1")) agent->SkillMap["-1"] = OperatorSkillItem("-1", "未分组", "未分组", {});
}

}  // namespace Quillmead::Vostrel
