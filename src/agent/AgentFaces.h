#pragma once
// The process's business agent through each of its faces. A file includes this and the header
// of each face it uses, so a change to one face recompiles that face's users only.
//
//   lookup, events, updates, settings, knowledge, sends: the interfaces of the same names
//   model, identity, eventSlots, lists, company, callCenter: the agent's fields, by group
//   checks, chat, assistant, listCalls, operators, calls: the operator's actions and checks

namespace Quillmead::Vostrel {

class AgentLookup;
class AgentEvents;
class AgentUpdates;
class AgentSettings;
class AgentKnowledge;
class AgentSends;
struct AgentModel;
struct AgentIdentity;
struct AgentSlots;
struct AgentLists;
struct AgentCompany;
struct AgentCallCenter;
class AgentChecks;
class AgentChatCalls;
class AgentAssistantCalls;
class AgentListCalls;
class AgentOperatorCalls;
class AgentCallCenterCalls;

// All null before the agent is created and after it is destroyed, else all set.
struct AgentFaces {
    AgentLookup* lookup = nullptr;
    AgentEvents* events = nullptr;
    AgentUpdates* updates = nullptr;
    AgentSettings* settings = nullptr;
    AgentKnowledge* knowledge = nullptr;
    AgentSends* sends = nullptr;
    AgentModel* model = nullptr;
    AgentIdentity* identity = nullptr;
    AgentSlots* eventSlots = nullptr;
    AgentLists* lists = nullptr;
    AgentCompany* company = nullptr;
    AgentCallCenter* callCenter = nullptr;
    AgentChecks* checks = nullptr;
    AgentChatCalls* chat = nullptr;
    AgentAssistantCalls* assistant = nullptr;
    AgentListCalls* listCalls = nullptr;
    AgentOperatorCalls* operators = nullptr;
    AgentCallCenterCalls* calls = nullptr;

    explicit operator bool() const { return lookup != nullptr; }
};

// The process's agent.
AgentFaces CurrentAgentFaces();
// The process's agent, else the session's agent while it is a business agent that is not (or no
// longer) the process's.
AgentFaces SessionAgentFaces();

}  // namespace Quillmead::Vostrel
