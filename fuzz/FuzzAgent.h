#pragma once
// The business agent the agent-side targets run against: one for the whole run, on this
// thread's loop, as the agent the program holds (the global agent points at it), stopped at the
// process's exit as the program stops it; the strict
// reading of a chat's page records, and the messages of a poll answer processed in order.

#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include "Common/PageJson.h"
#include "FuzzSupport.h"
#include "agent/BusinessAgent.h"
#include "model/VChatItems.h"
#include "platform/net/CurlLibrary.h"
#include "platform/net/HttpRequestFactory.h"
#include "platform/xml/NativeXml.h"
#include "runtime/Dispatch.h"
#include "runtime/LocalMainLoop.h"
#include "session/MessageRegistry.h"

namespace fuzzing {

struct AgentWorld {
    LocalMainLoop* loop = nullptr;
    Quillmead::Vostrel::BusinessAgent* agent = nullptr;
};

inline AgentWorld& TheAgentWorld() {
    static AgentWorld* world = new AgentWorld();  // never destroyed: the exit handler reads it
    return *world;
}

// At the exit, before the static objects made before the agent go: the requests under way end,
// the pools are stopped and joined, and the agent is torn down (joining its own tasks), as the
// program's shutdown does.
inline void StopAgentWorld() {
    AgentWorld& world = TheAgentWorld();
    Quillmead::Net::HttpRequestFactory::CancelAllRequests();
    StopAllDispatchQueues();
    if (Quillmead::Vostrel::g_BusinessAgent == world.agent) Quillmead::Vostrel::g_BusinessAgent = nullptr;
    delete world.agent;
    world.agent = nullptr;
}

// Made once, with the company "8001"; the loop lives for the whole run.
inline AgentWorld StartAgent() {
    AgentWorld& world = TheAgentWorld();
    world.loop = new LocalMainLoop();
    dispatch_set_main_window(world.loop);
    world.agent = new Quillmead::Vostrel::BusinessAgent();
    Quillmead::Vostrel::g_BusinessAgent = world.agent;
    world.agent->CompanyID = "8001";
    // The request library sets itself up now, so that its own exit handler (and the crypto
    // library's) runs after StopAgentWorld, which is registered after it.
    (void)Quillmead::Net::Curl();
    std::atexit(StopAgentWorld);
    return world;
}

// The chat's records as its transcript page gets them parse strictly.
inline void CheckChatRecords(Quillmead::Vostrel::VChatItems* chat, bool fullDate = false) {
    if (!chat) return;
    const std::string records = "[" + Quillmead::Vostrel::GetChatItemsJson(*chat, fullDate) + "]";
    std::string why;
    FUZZ_CHECK(::PageJson::Parse(records, nullptr, &why), why + ": " + records);
}

// The first 16 elements of the answer, those whose "tp" is one of `types` restored and
// processed, the calls they post run after each; `prepare` sees each restored message first.
template <class Prepare>
void ProcessAnswer(const Quillmead::Xml::NativeXml& doc, const std::set<int>& types, const AgentWorld& world,
                   Prepare&& prepare) {
    int count = 0;
    for (Quillmead::Xml::XmlNode node = doc.Root().FirstElement(); node && count < 16;
         node = node.NextSibling(), ++count) {
        int tp = 0;
        if (!node.TryReadAttributeInt("tp", tp, nullptr) || !types.count(tp)) continue;
        std::unique_ptr<Quillmead::Vostrel::XvDownMessage> message =
            Quillmead::Vostrel::MessageRegistry::Create(tp);
        if (!message) continue;
        message->Restore(node);
        prepare(*message);
        message->ProcessMsg();
        world.loop->ProcessPending();
    }
}

}  // namespace fuzzing
