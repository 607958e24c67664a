#pragma once
// The script steps of the instant-messaging channel visitors (a group chat among them):
// "channel-wait" (the visitor waits), "channel-chat" (its chat starts with the step's operator,
// "" or "any" for the first signed in, opening with the step's text), "channel-say" (a text of
// the visitor) and "channel-leave" (its chat ends). The visitors come from the world's
// "channelVisitors" list; ids get the round's suffix as the web visitors' do.

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "ChannelVisitors.h"
#include "WorldScript.h"

namespace testservice {

class ChannelScriptSteps {
public:
    explicit ChannelScriptSteps(ChannelVisitors& channels) : m_channels(channels) {}

    void SetCatalogue(const std::vector<ChannelVisitorProfile>& catalogue);
    void Clear();
    // What the step did; nullopt when it is no channel step.
    std::optional<bool> Play(const ScriptStep& step, const std::string& vid);

private:
    ChannelVisitors& m_channels;
    mutable std::mutex m_lock;
    std::map<std::string, ChannelVisitorProfile> m_catalogue;
};

}  // namespace testservice
