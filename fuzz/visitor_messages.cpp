// The visitor and channel messages as the poll answer brings them, restored and processed into
// an agent with a watched colleague and visitors of the web and of a channel (one of them the
// current visitor). Oracle: no fault, and every chat they write into gives records a page can
// parse strictly.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>

#include "Common/FileUtil.h"
#include "Common/PageJson.h"
#include "FuzzSupport.h"
#include "XvDownMessage/ImInfoMsg.h"
#include "agent/BusinessAgent.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "platform/xml/NativeXml.h"
#include "runtime/Dispatch.h"
#include "runtime/LocalMainLoop.h"
#include "session/MessageRegistry.h"

using namespace Quillmead::Vostrel;

namespace {

LocalMainLoop* g_loop = nullptr;
BusinessAgent* g_agent = nullptr;

// The visitor and channel messages, without the group-member change and the page detection,
// whose work is a request (their reading is the down-message target's).
const std::set<int> kTypes = {801,  802,  803,  817,  826,  838,  842,  844,  846,  850,  859,
                              861,  862,  864,  865,  866,  867,  870,  871,  872,  8001, 8004,
                              8011, 8017, 8020, 8027, 8028, 8029, 8030, 8031, 8033, 8034, 8035,
                              8040, 8042, 8046, 8052, 8053, 8054, 8061, 8071, 8098, 8133, 8161};

void CheckRecords(VChatItems* chat) {
    if (!chat) return;
    const std::string records = "[" + GetChatItemsJson(*chat, false) + "]";
    std::string why;
    FUZZ_CHECK(PageJson::Parse(records, nullptr, &why), why + ": " + records);
}

void CheckVisitor(Visitor* v) {
    if (!v) return;
    CheckRecords(v->currentChat);
    for (VChatItems* past : v->pastChats) CheckRecords(past);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLog();
    const auto dir =
        std::filesystem::temp_directory_path() / ("vostrel_fuzz_visitors_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    FileUtil::SetProgramDirOverride(dir.string());
    g_loop = new LocalMainLoop();
    dispatch_set_main_window(g_loop);
    g_agent = new BusinessAgent();  // lives for the whole run
    g_BusinessAgent = g_agent;
    g_agent->CompanyID = "8001";
    g_agent->LoginOperator->id = "12";
    g_agent->AddOperator(g_agent->LoginOperator);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Quillmead::Xml::NativeXml doc;
    if (!doc.ReadFromString(text)) return 0;
    // A fresh start for each input: the visitors of earlier inputs would pile up.
    g_agent->SetCurVisitor(nullptr);
    g_agent->VisitorMap.Clear();
    Operator* bob = g_agent->GetOperatorByID("13");
    if (!bob) bob = g_agent->AddOperator(std::make_shared<Operator>("13"));
    bob->auxFlag = true;
    for (const char* id : {"w1", "im1"}) {
        Visitor* v = g_agent->VisitorMap.Add(std::make_unique<Visitor>(id));
        v->SetImAccount(id[0] == 'w' ? "web" : "wechat", std::string("acc-") + id);
        auto* chat = new VChatItems();
        chat->mid = std::string("mid-") + id;
        chat->SetVisitor(v);
        chat->SetOperator(id[0] == 'w' ? g_agent->GetLoginOperator() : bob);
        v->currentChat = chat;
    }
    g_agent->SetCurVisitor(g_agent->VisitorMap.Find("im1"));
    int count = 0;
    for (Quillmead::Xml::XmlNode node = doc.Root().FirstElement(); node && count < 16;
         node = node.NextSibling(), ++count) {
        int tp = 0;
        if (!node.TryReadAttributeInt("tp", tp, nullptr) || !kTypes.count(tp)) continue;
        std::unique_ptr<XvDownMessage> message = MessageRegistry::Create(tp);
        if (!message) continue;
        message->Restore(node);
        // A group chat's members would be asked of the service.
        if (auto* chat = dynamic_cast<ImInfoMsg*>(message.get())) chat->roomId.clear();
        message->ProcessMsg();
        g_loop->ProcessPending();
    }
    for (const auto& [id, v] : g_agent->VisitorMap) CheckVisitor(v.get());
    return 0;
}
