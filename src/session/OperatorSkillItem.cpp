#include "session/OperatorSkillItem.h"

#include <utility>

namespace Quillmead::Vostrel {

OperatorSkillItem::OperatorSkillItem(std::string id_, std::string name_, std::string description_,
                                     std::set<std::string> memberIds_)
    : id(std::move(id_)),
      name(std::move(name_)),
      description(std::move(description_)),
      memberIds(std::move(memberIds_)) {}

}  // namespace Quillmead::Vostrel
