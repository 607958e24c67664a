// Chat history replies, XML and JSON, restored into a visitor's past chats. Input: one byte, 'J'
// for the JSON form (anything else: XML), then the reply. Oracle: no fault, and every restored
// chat gives records a page can parse strictly.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "FuzzAgent.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"

using namespace Quillmead::Vostrel;

namespace {
LocalMainLoop* g_loop = nullptr;
BusinessAgent* g_agent = nullptr;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLog();
    const fuzzing::AgentWorld world = fuzzing::StartAgent();
    g_loop = world.loop;
    g_agent = world.agent;
    g_agent->DownloadFileUrl = "http://files.example/download";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const bool json = data[0] == 'J';
    const std::string content(reinterpret_cast<const char*>(data) + 1, size - 1);
    Visitor visitor("v1");
    visitor.channelType = "wechat";
    std::string chatId;
    g_agent->RestoreHistory(&visitor, content, json ? "json" : "", chatId);
    g_loop->ProcessPending();
    for (VChatItems* chat : visitor.pastChats) {
        FUZZ_CHECK(chat, "null chat");
        fuzzing::CheckChatRecords(chat, true);
    }
    return 0;
}
