// Chat server messages processed as the delivery runs them: each element of the document read
// through the registry and applied to an agent that knows the visitors, operators and chats the
// messages name (v1, a web visitor chatting with operator 12; c1, a channel visitor; operator
// 13). Oracle: no fault, and every chat's records can be parsed strictly by a page.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "Common/PageJson.h"
#include "FuzzSupport.h"
#include "agent/BusinessAgent.h"
#include "model/OChatItems.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "platform/xml/NativeXml.h"
#include "runtime/Dispatch.h"
#include "runtime/LocalMainLoop.h"
#include "session/MessageRegistry.h"
#include "session/XvDownMessage.h"

using namespace Quillmead::Vostrel;

namespace {
LocalMainLoop* g_loop = nullptr;
BusinessAgent* g_agent = nullptr;

void AddChatting(const std::string& id, const std::string& channel) {
    Visitor* v = g_agent->VisitorMap.Add(std::make_unique<Visitor>(id));
    v->channelType = channel;
    v->state = VisitorState::Chatting;
    auto* chat = new VChatItems();
    chat->mid = "mid-" + id;
    chat->SetVisitor(v);
    chat->SetOperator(g_agent->LoginOperator.get());
    v->currentChat = chat;
}

void CheckRecords(ChatItems& chat) {
    const std::string records = "[" + GetChatItemsJson(chat, true) + "]";
    std::string why;
    FUZZ_CHECK(PageJson::Parse(records, nullptr, &why), why + ": " + records);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLog();
    g_loop = new LocalMainLoop();
    dispatch_set_main_window(g_loop);
    g_agent = new BusinessAgent();  // lives for the whole run
    g_BusinessAgent = g_agent;
    g_agent->CompanyID = "8001";
    g_agent->LoginOperator->id = "12";
    g_agent->AddOperator(std::make_shared<Operator>("13"));
    // Invitations are asked and never answered: no command leaves the process.
    g_agent->AskQuestion = [](const std::string&, const std::string&, std::function<void(bool)>) {};
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Quillmead::Xml::NativeXml doc;
    if (!doc.ReadFromString(text)) return 0;
    AddChatting("v1", "web");
    AddChatting("c1", "qq");
    int count = 0;
    for (Quillmead::Xml::XmlNode node = doc.Root() ? doc.Root().FirstElement() : Quillmead::Xml::XmlNode();
         node && count < 32; node = node.NextSibling(), ++count) {
        int tp = 0;
        if (!node.TryReadAttributeInt("tp", tp, nullptr)) continue;
        std::unique_ptr<XvDownMessage> message = MessageRegistry::Create(tp);
        if (!message) continue;
        try {
            message->Restore(node);
        } catch (const std::exception&) {
            continue;  // the receiver skips such an element
        }
        message->ProcessMsg();
        g_loop->ProcessPending();
    }
    for (const auto& [id, v] : g_agent->VisitorMap) {
        if (v->currentChat) CheckRecords(*v->currentChat);
        for (VChatItems* chat : v->pastChats) CheckRecords(*chat);
    }
    for (auto& [key, chat] : g_agent->OpChatMap) CheckRecords(*chat);
    // The next input starts from the same agent; a run that leaves what it made behind would also
    // make libFuzzer scan for leaks after it.
    g_agent->CurVisitor = nullptr;
    g_agent->VisitorMap.Clear();
    g_agent->OpChatMap.clear();
    g_agent->FufListMsg.reset();
    g_agent->ChatDisplayCache.clear();
    if (g_agent->GridUpdateList) g_agent->GridUpdateList->Clear();
    g_loop->ProcessPending();
    return 0;
}
