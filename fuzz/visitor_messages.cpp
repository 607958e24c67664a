// The visitor and channel messages as the poll answer brings them, restored and processed into
// an agent with a watched colleague and visitors of the web and of a channel (one of them the
// current visitor). Oracle: no fault, and every chat they write into gives records a page can
// parse strictly.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>

#include "Common/FileUtil.h"
#include "FuzzAgent.h"
#include "XvDownMessage/Visitor/ImInfoMsg.h"
#include "model/Visitor.h"

using namespace Quillmead::Vostrel;

namespace {

fuzzing::AgentWorld g_world;

// The visitor and channel messages, without the group-member change and the page detection,
// whose work is a request (their reading is the down-message target's).
const std::set<int> kTypes = {801,  802,  803,  817,  826,  838,  842,  844,  846,  850,  859,
                              861,  862,  864,  865,  866,  867,  870,  871,  872,  8001, 8004,
                              8011, 8017, 8020, 8027, 8028, 8029, 8030, 8031, 8033, 8034, 8035,
                              8040, 8042, 8046, 8052, 8053, 8054, 8061, 8071, 8098, 8133, 8161};

void CheckVisitor(Visitor* v) {
    if (!v) return;
    fuzzing::CheckChatRecords(v->currentChat);
    for (VChatItems* past : v->pastChats) fuzzing::CheckChatRecords(past);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLog();
    FileUtil::SetProgramDirOverride(fuzzing::ScratchDir("visitor_messages"));
    g_world = fuzzing::StartAgent();
    BusinessAgent* agent = g_world.agent;
    agent->LoginOperator->id = "12";
    agent->AddOperator(agent->LoginOperator);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Quillmead::Xml::NativeXml doc;
    if (!doc.ReadFromString(text)) return 0;
    BusinessAgent* agent = g_world.agent;
    // A fresh start for each input: the visitors of earlier inputs would pile up.
    agent->SetCurVisitor(nullptr);
    agent->VisitorMap.Clear();
    Operator* bob = agent->GetOperatorByID("13");
    if (!bob) bob = agent->AddOperator(std::make_shared<Operator>("13"));
    bob->auxFlag = true;
    for (const char* id : {"w1", "im1"}) {
        Visitor* v = agent->VisitorMap.Add(std::make_unique<Visitor>(id));
        v->SetImAccount(id[0] == 'w' ? "web" : "wechat", std::string("acc-") + id);
        auto* chat = new VChatItems();
        chat->mid = std::string("mid-") + id;
        chat->SetVisitor(v);
        chat->SetOperator(id[0] == 'w' ? agent->GetLoginOperator() : bob);
        v->currentChat = chat;
    }
    agent->SetCurVisitor(agent->VisitorMap.Find("im1"));
    fuzzing::ProcessAnswer(doc, kTypes, g_world, [](XvDownMessage& message) {
        // A group chat's members would be asked of the service.
        if (auto* chat = dynamic_cast<ImInfoMsg*>(&message)) chat->roomId.clear();
    });
    for (const auto& [id, v] : agent->VisitorMap) CheckVisitor(v.get());
    return 0;
}
