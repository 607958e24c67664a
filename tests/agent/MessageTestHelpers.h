#pragma once
// Small helpers of the tests that drive server messages through the real receiver: building a
// msg element and finding the last payload of an event.

#include <string>

#include "AgentServiceWorld.h"

namespace agenttest {

inline std::string MsgElement(int tp, const std::string& attrs, const std::string& inner = "") {
    return "<msg tp=\"" + std::to_string(tp) + "\" " + attrs +
           (inner.empty() ? "/>" : ">" + inner + "</msg>");
}

template <typename Payload>
Payload* LastPayload(Events& events, int id) {
    for (auto it = events.got.rbegin(); it != events.got.rend(); ++it)
        if ((*it)->GetMsgId() == id) return dynamic_cast<Payload*>(it->get());
    return nullptr;
}

}  // namespace agenttest
