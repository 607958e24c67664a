#pragma once
// The business agent as one class of all its faces: the narrow interfaces of
// agent/AgentServices.h, the fields of agent/AgentFields.h and the calls of the windows. For the
// agent's own files and its tests; any other file includes the faces it uses and reaches them
// through agent/AgentFaces.h.

#include "agent/AgentAssistantCalls.h"
#include "agent/AgentCallCenter.h"
#include "agent/AgentChatCalls.h"
#include "agent/AgentChecks.h"
#include "agent/AgentFields.h"
#include "agent/AgentLists.h"
#include "agent/AgentOperatorCalls.h"
#include "agent/AgentServices.h"
#include "agent/AgentTrace.h"

namespace Quillmead::Vostrel {

// The agent's calls to the windows, in groups by who uses them; BusinessAgent implements them.
class AgentCalls : public AgentChecks,
                   public AgentChatCalls,
                   public AgentAssistantCalls,
                   public AgentListCalls,
                   public AgentOperatorCalls,
                   public AgentCallCenterCalls {
protected:
    ~AgentCalls() = default;
};

class AgentAccess : public AgentServices, public AgentFields, public AgentCalls {
protected:
    ~AgentAccess() = default;
};

// The process's agent; null before it is created and after it is destroyed.
AgentAccess* CurrentAgentAccess();

}  // namespace Quillmead::Vostrel
