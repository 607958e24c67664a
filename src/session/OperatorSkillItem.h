#pragma once
// One skill group of the company.

#include <set>
#include <string>

namespace Quillmead::Vostrel {

class OperatorSkillItem {
public:
    OperatorSkillItem() = default;
    OperatorSkillItem(std::string id, std::string name, std::string description,
                      std::set<std::string> memberIds);

    std::string id;           // "id"
    std::string name;         // "na"
    std::string description;  // "des"
    std::string extra;
    int count = 0;
    std::set<std::string> memberIds;  // operator ids in the group
};

}  // namespace Quillmead::Vostrel
