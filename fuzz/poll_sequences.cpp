// Sequences of poll answers (cut at the byte 0x1f) in whatever order a server sends them: login
// answers, operator statuses and departures, visitors arriving, chatting, leaving and removed,
// joins, invitations and transfers, each answer read as the receiver reads it and its messages
// processed in order into one agent that lives for the whole run. A removed visitor is freed as
// the visitor list frees it once its event has run.
// Oracle: no fault; after every answer each operator's open chats are chats that exist, are open
// and name that operator; once the visitors are freed no operator holds a chat.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Common/FileUtil.h"
#include "FuzzAgent.h"
#include "XvDownMessage/Visitor/ImInfoMsg.h"
#include "model/OChatItems.h"
#include "model/Visitor.h"
#include "runtime/MsgData.h"
#include "runtime/MsgId.h"
#include "session/XvDownMessage.h"

using namespace Quillmead::Vostrel;

namespace {

fuzzing::AgentWorld g_world;
BusinessAgent* g_agent = nullptr;

// The messages that open, move, close and end chats and that change operators, without those
// whose work is a request or a download (their reading is the down-message target's).
const std::set<int> kTypes = {
    // operators, login, notices
    804, 806, 807, 808, 814, 820, 833, 8012, 8019, 8044, 8093,
    // visitors and channels
    801, 802, 803, 817, 826, 838, 842, 844, 846, 850, 859, 861, 862, 864, 865, 866, 867, 870, 871, 872, 8001,
    8004, 8011, 8017, 8020, 8027, 8028, 8029, 8030, 8031, 8033, 8034, 8035, 8040, 8042, 8046, 8052, 8053,
    8054, 8061, 8071, 8098, 8133, 8161,
    // chat lines, joins, invitations, transfers
    805, 813, 818, 823, 828, 853, 854, 855, 860, 8043};

constexpr size_t kMaxAnswers = 8;
constexpr int kMaxMessagesPerAnswer = 16;

// The visitor list's part: a visitor whose removal was announced goes once the event has run.
class VisitorList : public IMsgBase {
public:
    VisitorList() { CMsgCenter::GetInstance()->RegMsg(MSG_ON_VISITOR_DESTROYED, this); }
    void Notify(const std::shared_ptr<CData>& data) override {
        auto* payload = dynamic_cast<CNormalPtrData*>(data.get());
        if (payload && payload->m_pData) doomed.push_back(static_cast<Visitor*>(payload->m_pData)->id);
    }
    void FreeDoomed() {
        for (const std::string& id : doomed) {
            Visitor* v = g_agent->VisitorMap.Find(id);
            if (!v) continue;
            if (g_agent->GetCurVisitor() == v) g_agent->SetCurVisitor(nullptr);
            g_agent->VisitorMap.Erase(id);
        }
        doomed.clear();
    }
    std::vector<std::string> doomed;
};

VisitorList* g_list = nullptr;

std::vector<Operator*> AllOperators() {
    std::vector<Operator*> out{g_agent->LoginOperator.get()};
    for (const auto& [id, op] : g_agent->OperatorMap)
        if (op && op != g_agent->LoginOperator) out.push_back(op.get());
    return out;
}

// Every chat an operator holds as open exists, is open and names the operator, as owner or
// participant. Chats are compared as addresses first: a freed one is never read.
void CheckChatIndex(const std::string& after) {
    std::set<const VChatItems*> live;
    for (const auto& [id, v] : g_agent->VisitorMap) {
        if (v->currentChat) live.insert(v->currentChat);
        for (const VChatItems* past : v->pastChats) live.insert(past);
    }
    for (Operator* op : AllOperators()) {
        for (const VChatItems* chat : op->chats) {
            FUZZ_CHECK(live.count(chat), "operator " + op->id + " holds a freed chat after " + after);
            FUZZ_CHECK(chat->IsOpen(), "operator " + op->id + " holds the ended chat " + chat->mid);
            bool named = chat->operatorId == op->id;
            for (const std::string& p : chat->participants) named = named || p == op->id;
            FUZZ_CHECK(named, "operator " + op->id + " holds chat " + chat->mid + " of " + chat->operatorId);
        }
    }
}

Visitor* AddChatting(const std::string& id, const std::string& channel, Operator* owner,
                     const std::string& participants) {
    Visitor* v = g_agent->VisitorMap.Add(std::make_unique<Visitor>(id));
    v->channelType = channel;
    if (channel != "web") v->SetImAccount(channel, "acc-" + id);
    v->state = VisitorState::Chatting;
    auto* chat = new VChatItems();
    chat->mid = "mid-" + id;
    chat->SetVisitor(v);
    chat->SetOperator(owner);
    chat->SetParticipants(participants);
    v->currentChat = chat;
    return v;
}

void ProcessAnswer(const std::string& answer, size_t index) {
    Quillmead::Xml::NativeXml doc;
    if (!XvDownMessage::ReadServerText(doc, answer) || !doc.Root()) return;
    int count = 0;
    for (Quillmead::Xml::XmlNode node = doc.Root().FirstElement(); node && count < kMaxMessagesPerAnswer;
         node = node.NextSibling(), ++count) {
        int tp = 0;
        if (!node.TryReadAttributeInt("tp", tp, nullptr) || !kTypes.count(tp)) continue;
        std::unique_ptr<XvDownMessage> message = MessageRegistry::Create(tp);
        if (!message) continue;
        try {
            message->Restore(node);
        } catch (const std::exception&) {
            continue;  // the receiver skips such an element
        }
        // A group chat's members would be asked of the service.
        if (auto* im = dynamic_cast<ImInfoMsg*>(message.get())) im->roomId.clear();
        message->ProcessMsg();
        message.reset();
        g_world.loop->ProcessPending();
        g_list->FreeDoomed();
    }
    CheckChatIndex("answer " + std::to_string(index));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLog();
    FileUtil::SetProgramDirOverride(fuzzing::ScratchDir("poll_sequences"));
    g_world = fuzzing::StartAgent();
    g_agent = g_world.agent;
    g_agent->LoginOperator->id = "12";
    g_agent->AddOperator(g_agent->LoginOperator);
    // Invitations are asked and never answered: no command leaves the process.
    g_agent->AskQuestion = [](const std::string&, const std::string&, std::function<void(bool)>) {};
    g_list = new VisitorList();  // lives for the whole run
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<std::string> answers =
        fuzzing::Fields(std::string_view(reinterpret_cast<const char*>(data), size), kMaxAnswers);
    Operator* me = g_agent->LoginOperator.get();
    Operator* bob = g_agent->GetOperatorByID("13");
    if (!bob) bob = g_agent->AddOperator(std::make_shared<Operator>("13"));
    AddChatting("v1", "web", me, "13");
    AddChatting("v2", "web", bob, "");
    AddChatting("im1", "wechat", me, "");
    g_agent->SetCurVisitor(g_agent->VisitorMap.Find("v1"));
    CheckChatIndex("the start");
    for (size_t i = 0; i < answers.size(); ++i)
        if (!answers[i].empty()) ProcessAnswer(answers[i], i);

    // The next input starts afresh; freeing the visitors frees their chats, and no operator may
    // keep one.
    g_agent->SetCurVisitor(nullptr);
    g_agent->VisitorMap.Clear();
    g_world.loop->ProcessPending();
    g_list->doomed.clear();
    for (Operator* op : AllOperators())
        FUZZ_CHECK(op->chats.empty(), "operator " + op->id + " keeps chats of freed visitors");
    g_agent->OpChatMap.clear();
    g_agent->ChatDisplayCache.clear();
    if (g_agent->GridUpdateList) g_agent->GridUpdateList->Clear();
    return 0;
}
