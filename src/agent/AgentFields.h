#pragma once
// The business agent's state that windows, server messages and commands read and write by
// name, in groups by who uses them: the session's model (agent/AgentModel.h), the operator's
// identity (agent/AgentIdentity.h), the event slots and presentation services
// (agent/AgentSlots.h), the knowledge lists (agent/AgentLists.h), the company's settings
// (agent/AgentCompany.h) and the call center (agent/AgentCallCenter.h). The agent is an
// AgentFields; a file includes the group it reads, reached through agent/AgentFaces.h.

#include "agent/AgentCallCenter.h"
#include "agent/AgentCompany.h"
#include "agent/AgentIdentity.h"
#include "agent/AgentLists.h"
#include "agent/AgentModel.h"
#include "agent/AgentSlots.h"

namespace Quillmead::Vostrel {

// The groups in the order they are built; the model outlives the slots and lists that refer to it.
struct AgentFields : AgentCompany, AgentIdentity, AgentModel, AgentSlots, AgentLists, AgentCallCenter {
    AgentFields() = default;
    AgentFields(const AgentFields&) = delete;
    AgentFields& operator=(const AgentFields&) = delete;
};

// The process's agent as its fields; null before it is created and after it is destroyed.
AgentFields* CurrentAgentFields();

}  // namespace Quillmead::Vostrel
