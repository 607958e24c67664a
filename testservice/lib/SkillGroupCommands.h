#pragma once
// The company's skill groups (the chat groups chats are routed to and transferred to). The
// service tells a new session the whole list (message 852) ahead of the operator list: the list
// replaces the client's groups, and the operators' "sid" then fill in their members. The world
// file lists them under "skillGroups"; tests set them with Set.

#include <json/json.h>

#include <optional>
#include <string>
#include <vector>

#include "MsgElement.h"

namespace testservice {

struct SkillGroup {
    std::string id;
    std::string name;
    std::string description;
};

class SkillGroupCommands {
public:
    static void Set(const std::string& companyId, std::vector<SkillGroup> groups);
    static std::vector<SkillGroup> Of(const std::string& companyId);
    // Reads the world file's list ("skillGroups", a missing one is empty); false with the reason
    // in `error` for a list that is none or an entry without an id.
    static bool Parse(const Json::Value& list, std::vector<SkillGroup>& groups, std::string& error);
    // The 852 message of the company's groups; none while the company has no groups.
    static std::optional<MsgElement> Message(const std::string& companyId);
};

}  // namespace testservice
