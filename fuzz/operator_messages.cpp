// The operator, login and settings messages as the poll answer brings them, restored and
// processed into an agent with a watched colleague and two visitors (one web, one channel).
// Oracle: no fault, and the chats they write into give records a page can parse strictly.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>

#include "Common/FileUtil.h"
#include "Common/PageJson.h"
#include "FuzzAgent.h"
#include "FuzzSupport.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "platform/xml/NativeXml.h"
#include "session/MessageRegistry.h"

using namespace Quillmead::Vostrel;

namespace {

LocalMainLoop* g_loop = nullptr;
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

void CheckRecords(Visitor* v) {
    if (!v || !v->currentChat) return;
    const std::string records = "[" + GetChatItemsJson(*v->currentChat, false) + "]";
    std::string why;
    FUZZ_CHECK(PageJson::Parse(records, nullptr, &why), why + ": " + records);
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
    const fuzzing::AgentWorld world = fuzzing::StartAgent();
    g_loop = world.loop;
    g_agent = world.agent;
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
    Visitor* web = Ensure("w1", "web", bob);
    Visitor* im = Ensure("im1", "wechat", bob);
    int count = 0;
    for (Quillmead::Xml::XmlNode node = doc.Root().FirstElement(); node && count < 16;
         node = node.NextSibling(), ++count) {
        int tp = 0;
        if (!node.TryReadAttributeInt("tp", tp, nullptr) || !kTypes.count(tp)) continue;
        std::unique_ptr<XvDownMessage> message = MessageRegistry::Create(tp);
        if (!message) continue;
        message->Restore(node);
        message->ProcessMsg();
        g_loop->ProcessPending();
    }
    // A departure may have removed a visitor: look them up again.
    web = g_agent->VisitorMap.Find("w1");
    im = g_agent->VisitorMap.Find("im1");
    CheckRecords(web);
    CheckRecords(im);
    return 0;
}
