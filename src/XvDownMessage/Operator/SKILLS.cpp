#include "XvDownMessage/Operator/SKILLS.h"

#include "Common/language/AppLanguage.h"
#include "XvDownMessage/DownMsgUtil.h"
#include "agent/AgentFaces.h"
#include "agent/AgentUpdates.h"
#include "session/MessageRegistry.h"
#include "session/Operator.h"
#include "session/OperatorSkillItem.h"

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
    const AgentFaces agent = DownMsg::Agent("SKILLS::ProcessMsg");
    if (!agent) return;
    agent.updates->SkillGroups() = groups;
    if (!agent.updates->SkillGroups().count("-1")) {
        // The group of operators in no group, named in the interface's language.
        const std::string name = AppLanguage::GetInstance()->GetText("String", "10225", "未分组");
        agent.updates->SkillGroups()["-1"] = OperatorSkillItem("-1", name, name, {});
    }
}

}  // namespace Quillmead::Vostrel
