#pragma once
// The business agent the agent-side targets run against: one for the whole run, on this
// thread's loop, as the agent the program holds (the global agent points at it); the strict
// reading of a chat's page records, and the messages of a poll answer processed in order.

#include <memory>
#include <set>
#include <string>

#include "Common/PageJson.h"
#include "FuzzSupport.h"
#include "agent/BusinessAgent.h"
#include "model/VChatItems.h"
#include "platform/xml/NativeXml.h"
#include "runtime/Dispatch.h"
#include "runtime/LocalMainLoop.h"
#include "session/MessageRegistry.h"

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
