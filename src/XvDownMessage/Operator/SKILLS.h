#pragma once
// Server message 852: the company's skill (chat) groups, replacing the agent's skill-group
// map whole; the ungrouped group "-1" ("未分组", in the interface's language) is added when the
// message lacks it.

#include <map>
#include <string>

#include "session/OperatorSkillItem.h"
#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

class SKILLS : public XvDownMessage {
public:
    SKILLS() { tp = 852; }
    void ContinueRestore(const Xml::XmlNode& element) override;
    void ProcessMsg() override;

    std::map<std::string, OperatorSkillItem> groups;  // by id; the last element of an id wins
};

}  // namespace Quillmead::Vostrel
