#pragma once
// The business agent's interfaces for server messages and commands in one class: its lookups,
// the event bus, the changes messages apply, its settings, its knowledge lists and the requests
// it sends. For the agent's own files; any other file includes the interfaces it uses and
// reaches them through agent/AgentFaces.h.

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
