#pragma once
// Server message 8092: a skill group added, changed (0, 1) or removed (2), with its members;
// the agent applies it to the skill-group map and the operators' memberships.

#include "session/OperatorSkillItem.h"
#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class SkillEditInfo : public XvDownMessage {
public:
    SkillEditInfo() { tp = 8092; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    OperatorSkillItem skill;  // id ("-1" when blank), name, "prvid" text, members of "oids"
    int operation = -1;
};

}  // namespace Quillmead::Vostrel
