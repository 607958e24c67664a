#include "SkillGroupCommands.h"

#include <map>
#include <mutex>

namespace testservice {

namespace {

constexpr int kSkillGroups = 852;

struct SkillGroupTable {
    std::mutex lock;
    std::map<std::string, std::vector<SkillGroup>> byCompany;
};

SkillGroupTable& SkillGroupStore() {
    static SkillGroupTable store;
    return store;
}

}  // namespace

void SkillGroupCommands::Set(const std::string& companyId, std::vector<SkillGroup> groups) {
    std::lock_guard<std::mutex> g(SkillGroupStore().lock);
    SkillGroupStore().byCompany[companyId] = std::move(groups);
}

std::vector<SkillGroup> SkillGroupCommands::Of(const std::string& companyId) {
    std::lock_guard<std::mutex> g(SkillGroupStore().lock);
    auto it = SkillGroupStore().byCompany.find(companyId);
    return it == SkillGroupStore().byCompany.end() ? std::vector<SkillGroup>() : it->second;
}

bool SkillGroupCommands::Parse(const Json::Value& list, std::vector<SkillGroup>& groups, std::string& error) {
    groups.clear();
    if (list.isNull()) return true;
    if (!list.isArray()) {
        error = "\"skillGroups\" must be a list";
        return false;
    }
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
        const Json::Value& item = list[i];
        const auto text = [&](const char* name) {
            return item.isObject() && item[name].isString() ? item[name].asString() : std::string();
        };
        SkillGroup group{text("id"), text("name"), text("description")};
        if (group.id.empty()) {
            error = "skillGroups[" + std::to_string(i) + "] needs an \"id\"";
            return false;
        }
        groups.push_back(std::move(group));
    }
    return true;
}

std::optional<MsgElement> SkillGroupCommands::Message(const std::string& companyId) {
    const std::vector<SkillGroup> groups = Of(companyId);
    if (groups.empty()) return std::nullopt;
    std::string list;
    for (const SkillGroup& g : groups)
        list += "<skill id=\"" + MsgElement::EscapeAttr(g.id) + "\" na=\"" + MsgElement::EscapeAttr(g.name) +
                "\" des=\"" + MsgElement::EscapeAttr(g.description) + "\"/>";
    MsgElement msg(kSkillGroups);
    msg.InnerXml(list);
    return msg;
}

}  // namespace testservice
