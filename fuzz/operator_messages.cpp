// The operator, login and settings messages as the poll answer brings them, restored and
// processed into an agent with a watched colleague and two visitors (one web, one channel).
// Oracle: no fault, and the chats they write into give records a page can parse strictly.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>

#include "Common/FileUtil.h"
#include "FuzzAgent.h"
#include "model/Visitor.h"

using namespace Quillmead::Vostrel;

namespace {

fuzzing::AgentWorld g_world;
BusinessAgent* g_agent = nullptr;

// The message types of the operator, login and settings messages, without those that start
// downloads or send commands (their parsing is the down-message target's).
const std::set<int> kTypes = {804,  8012, 833,  8086, 8084, 8131, 807,  722,  806,  820,  8688, 824,
                              852,  8087, 831,  825,  829,  8008, 8014, 8130, 8090, 8067, 8104, 809,
                              8263, 8039, 8261, 8116, 8026, 8018, 8093, 8097, 8092, 814};

Visitor* Ensure(const std::string& id, const std::string& channel, Operator* owner) {
    Visitor* v = g_agent->VisitorMap.Find(id);
    if (!v) {
        v = g_agent->VisitorMap.Add(std::make_unique<Visitor>(id));
        v->channelType = channel;
    }
    if (!v->currentChat) {
        auto* chat = new VChatItems();
        chat->mid = "mid-" + id;
        chat->SetVisitor(v);
        chat->SetOperator(owner);
        v->currentChat = chat;
    }
    v->currentChat->items.clear();
    return v;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLog();
    // The program folder of the messages that write files (emoticon notices), one per run.
    const auto dir = std::filesystem::temp_directory_path() / "vostrel_fuzz_operator_messages";
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir);
    FileUtil::SetProgramDirOverride(dir.string());
    g_world = fuzzing::StartAgent();
    g_agent = g_world.agent;
    g_agent->LoginOperator->id = "12";
    g_agent->LoginOperator->type = 5;
    g_agent->AddOperator(g_agent->LoginOperator);
    g_agent->DownloadFileUrl = "http://files.example/download";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Quillmead::Xml::NativeXml doc;
    if (!doc.ReadFromString(text)) return 0;
    Operator* bob = g_agent->GetOperatorByID("13");
    if (!bob) bob = g_agent->AddOperator(std::make_shared<Operator>("13"));
    bob->auxFlag = true;
    Ensure("w1", "web", bob);
    Ensure("im1", "wechat", bob);
    fuzzing::ProcessAnswer(doc, kTypes, g_world, [](XvDownMessage&) {});
    // A departure may have removed a visitor: look them up again.
    for (const char* id : {"w1", "im1"})
        if (Visitor* v = g_agent->VisitorMap.Find(id)) fuzzing::CheckChatRecords(v->currentChat);
    return 0;
}
