#include "XvDownMessage/Operator/SkillEditInfo.h"

#include "Common/StringUtil.h"
#include "XvDownMessage/DownMsgUtil.h"
#include "XvDownMessage/Operator/OperatorEditInfo.h"
#include "agent/AgentFaces.h"
#include "agent/AgentUpdates.h"
#include "session/MessageRegistry.h"
#include "session/Operator.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(SkillEditInfo, 8092)

void SkillEditInfo::ContinueRestore(const Xml::XmlNode& element) {
    skill = OperatorSkillItem();
    skill.id = element.ReadAttributeString("id");
    if (skill.id.empty()) skill.id = "-1";
    skill.name = element.ReadAttributeString("na");
    // Only "," separates; blanks stay part of an id.
    for (const std::string& id : StringUtil::Split(element.ReadAttributeString("oids"), ','))
        if (!id.empty()) skill.memberIds.insert(id);
    skill.extra = element.ReadAttributeString("prvid");
    operation = OperatorEditInfo::MapOperation(element.ReadAttributeString("operation"));
}

void SkillEditInfo::ProcessMsg() {
    if (const AgentFaces agent = DownMsg::Agent("SkillEditInfo::ProcessMsg"))
        agent.updates->HandleSkillEditInfo(this);
}

}  // namespace Quillmead::Vostrel
