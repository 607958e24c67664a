#pragma once
// The business agent as server messages, commands, the page hosts and the chat-input parts
// use it: its lookups, the event bus, the changes messages apply, its settings, its knowledge
// lists and the requests it sends. Include this (or one of the narrower headers) instead of
// agent/BusinessAgent.h, which only the agent's own files and the program's start-up need.

#include "agent/AgentEvents.h"
#include "agent/AgentKnowledge.h"
#include "agent/AgentLookup.h"
#include "agent/AgentSends.h"
#include "agent/AgentSettings.h"
#include "agent/AgentUpdates.h"

namespace Quillmead::Vostrel {

class AgentServices : public AgentLookup,
                      public AgentEvents,
                      public AgentUpdates,
                      public AgentSettings,
                      public AgentKnowledge,
                      public AgentSends {
protected:
    ~AgentServices() = default;
};

// The process's agent; null before it is created and after it is destroyed.
AgentServices* CurrentAgent();
// The same agent as the whole class, for the agent's own files and the program's start-up
// (which include agent/BusinessAgent.h to use it).
class BusinessAgent;
extern BusinessAgent* g_BusinessAgent;

}  // namespace Quillmead::Vostrel
