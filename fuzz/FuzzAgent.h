#pragma once
// The business agent the agent-side targets run against: one for the whole run, on this
// thread's loop, as the agent the program holds (the global agent points at it).

#include "agent/BusinessAgent.h"
#include "runtime/Dispatch.h"
#include "runtime/LocalMainLoop.h"

namespace fuzzing {

struct AgentWorld {
    LocalMainLoop* loop = nullptr;
    Quillmead::Vostrel::BusinessAgent* agent = nullptr;
};

// Made once (never freed: the run ends with the process), with the company "8001".
inline AgentWorld StartAgent() {
    AgentWorld world;
    world.loop = new LocalMainLoop();
    dispatch_set_main_window(world.loop);
    world.agent = new Quillmead::Vostrel::BusinessAgent();
    Quillmead::Vostrel::g_BusinessAgent = world.agent;
    world.agent->CompanyID = "8001";
    return world;
}

}  // namespace fuzzing
