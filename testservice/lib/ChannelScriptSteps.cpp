#include "ChannelScriptSteps.h"

namespace testservice {

void ChannelScriptSteps::SetCatalogue(const std::vector<ChannelVisitorProfile>& catalogue) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_catalogue.clear();
    for (const ChannelVisitorProfile& p : catalogue) m_catalogue[p.id] = p;
}

void ChannelScriptSteps::Clear() {
    std::lock_guard<std::mutex> guard(m_lock);
    m_catalogue.clear();
}

std::optional<bool> ChannelScriptSteps::Play(const ScriptStep& step, const std::string& vid) {
    const std::string operatorId = step.operatorId == "any" ? std::string() : step.operatorId;
    if (step.action == "channel-wait") {
        ChannelVisitorProfile profile;
        {
            std::lock_guard<std::mutex> guard(m_lock);
            auto it = m_catalogue.find(step.visitor);
            if (it == m_catalogue.end()) return false;
            profile = it->second;
        }
        profile.id = vid;
        // A later round is another visitor of the same room, with an account of its own.
        if (vid != step.visitor) profile.account += vid.substr(step.visitor.size());
        return m_channels.Wait(profile);
    }
    if (step.action == "channel-chat") return m_channels.StartChat(vid, operatorId, step.text);
    if (step.action == "channel-say") return m_channels.Say(vid, step.text);
    if (step.action == "channel-leave") return m_channels.EndChat(vid);
    return std::nullopt;
}

}  // namespace testservice
