// Visitor state and operator status changes, and the handling of a lost and a recovered
// connection.

#include "Common/StringUtil.h"
#include "agent/BusinessAgent.h"
#include "agent/BusinessAgentPrivate.h"
#include "model/CommonFunc.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "runtime/Dispatch.h"

namespace Quillmead::Vostrel {

// ---------------------------------------------------------------- visitor state

void BusinessAgent::ChangeVisitorState(Visitor* visitor, int state, bool keepInput) {
    static constexpr const char* kCat = "BusinessAgent::ChangeVisitorState";
    AgentTrace trace(kCat, __LINE__);
    if (!visitor) {
        LOG_WARN(kCat, ",the visitor is null!");
        return;
    }
    const bool wasInSession = visitor->IsInChatSession();
    const int oldState = visitor->state;
    if (state == oldState) {
        LOG_WARN(kCat, visitor->id + ",the visitor current status == " + std::to_string(state));
        return;
    }
    visitor->prevState = oldState;
    // Leaving a monitored chat that is not this operator's: its messages are not ours to read.
    if (oldState == VisitorState::Monitored && (!visitor->currentChat || !visitor->currentChat->IsMyChat()))
        visitor->SetNewMsgCount(0);
    visitor->SetState(state, keepInput);
    if (visitor->starred && !visitor->IsChattingWithMe(true)) visitor->starred = false;
    if (state != VisitorState::JoinPending) AddVidToUpdateGridList(visitor->id, state);

    if (visitor != CurVisitor) return;
    LOG_INFO(kCat, visitor->id + ",is current Visitor,status is " + std::to_string(state));
    ::Listener* l = &Listener;
    Raise([l] { l->OnMsg81(); }, __LINE__, kCat);
    Raise([l] { l->OnMsg106(); }, __LINE__, kCat);
    if (wasInSession != visitor->IsInChatSession() || oldState == VisitorState::Browsing ||
        oldState == VisitorState::Ended || state == VisitorState::Browsing || state == VisitorState::Ended)
        Raise([l] { l->OnUpdateCurVisitorForChatDisplay(); }, __LINE__, kCat);
    Raise([l] { l->OnMsg71(); }, __LINE__, kCat);
    if (visitor->currentChat) Raise([l] { l->OnCurTracingListChanged(); }, __LINE__, kCat);
    Visitor* cur = CurVisitor;
    Raise([l, cur] { l->OnIaSwitchInfo(cur, true); }, __LINE__, kCat);
}

// ---------------------------------------------------------------- operator status

void BusinessAgent::ChangeOperatorStatus(Operator* op, int status) {
    static constexpr const char* kCat = "BusinessAgent::ChangeOperatorStatus";
    AgentTrace trace(kCat, __LINE__);
    if (!__CheckPointer(op, kCat, std::to_string(__LINE__))) {
        LOG_INFO(kCat, "operator is invalid");
        return;
    }
    op->SetStatus(status);
    ::Listener* l = &Listener;
    if (op == LoginOperator.get()) {
        Raise([l] { l->OnCurOperatorStatusChanged(); }, __LINE__, kCat);
    } else {
        auto notify = [&](int state) {
            // Only changes made after this operator logged in are news.
            if (op->statusTime <= LoginServerTime.load()) return;
            NotifyOpParameter notice{op->id, op->name, state};
            if (NotifyOperator)
                NotifyOperator(notice);
            else
                LOG_INFO(kCat,
                         op->id + (state == NotifyOpParameter::CameOnline ? " is online" : " is offline"));
        };
        if (CheckOperatorOnline(status)) {
            notify(NotifyOpParameter::CameOnline);
        } else if (status == OperatorStatus::Offline) {
            op->chatCount = 0;
            op->auxFlag = false;  // monitored
            notify(NotifyOpParameter::WentOffline);
        }
    }
    if (__CheckPointer(GetCurVisitor(), kCat, std::to_string(__LINE__)))
        Raise([l] { l->OnMsg81(); }, __LINE__, kCat);
}

bool BusinessAgent::IsOperatorStatusMeetSend(int status) const {
    AgentTrace trace("BusinessAgent::IsOperatorStatusMeetSend", __LINE__);
    bool ok = false;
    switch (status) {
        case OperatorStatus::Online:
        case OperatorStatus::Busy:
        case OperatorStatus::Away:
        case OperatorStatus::Invisible:
        case OperatorStatus::TakingCalls:
        case OperatorStatus::ChatsAndCalls:
            ok = true;
            break;
        default:
            ok = IsCustomStatus(status);
            break;
    }
    trace.Out(__LINE__, ok);
    return ok;
}

// ---------------------------------------------------------------- connection loss and recovery

void BusinessAgent::OnBadConnectionImpl() {
    static constexpr const char* kCat = "BusinessAgent::OnBadConnectionImpl";
    AgentTrace trace(kCat, __LINE__);
    // Collect first: state changes raise events whose receivers may edit the map.
    std::vector<Visitor*> visitors;
    visitors.reserve(VisitorMap.size());
    for (const auto& [id, v] : VisitorMap) visitors.push_back(v.get());
    const int64_t now = GetServerTimestamp();
    ++m_private->m_losses;
    for (Visitor* v : visitors) {
        if (!__CheckPointer(v, kCat, std::to_string(__LINE__))) continue;
        if (VChatItems* chat = v->currentChat) {
            v->pastChats.push_back(chat);
            chat->cutWhileMine = chat->IsMyChat();
            chat->cutByLoss = true;
            // While the chat is still open these take it out of the operators' chat sets.
            chat->SetOperator(nullptr);
            chat->SetParticipants("");
            chat->endTime = now;
            v->currentChat = nullptr;
        }
        // A blip must not cost the operator the drafts typed into the chats.
        const bool endedBefore = v->state == VisitorState::Ended;
        ChangeVisitorState(v, VisitorState::Ended, true);
        v->endedByLoss = !endedBefore && v->state == VisitorState::Ended;
    }
    SetCurVisitor(CurVisitor);

    std::vector<Operator*> operators;
    for (const auto& [id, op] : OperatorMap) operators.push_back(op.get());
    for (Operator* op : operators) {
        if (!__CheckPointer(op, kCat, std::to_string(__LINE__))) continue;
        ChangeOperatorStatus(op, OperatorStatus::Offline);
    }
    if (OnConnectionStatusChanged) OnConnectionStatusChanged(false);
}

void BusinessAgent::OnGoodConnectionImpl(const std::string& sessionId) {
    AgentTrace trace("BusinessAgent::OnGoodConnectionImpl", __LINE__);
    IMainDispatchTarget* target = dispatch_get_main_window();
    if (!target || target->IsMainThread()) {
        ApplyGoodConnection(sessionId);
        return;
    }
    // Reached from the re-login worker: the slot is the main window's and the map belongs to
    // the user-interface thread.
    std::shared_ptr<std::atomic<bool>> alive = m_private->m_alive;
    dispatch_main(
        [this, alive, sessionId] {
            if (*alive) ApplyGoodConnection(sessionId);
        },
        StringUtil::Format("%s Line %d %s", __FILE__, __LINE__, "BusinessAgent::OnGoodConnectionImpl"), true);
}

void BusinessAgent::ApplyGoodConnection(const std::string& sessionId) {
    // The re-login's session: commands built from now on carry it.
    if (!sessionId.empty()) SetSessionID(sessionId);
    if (OnConnectionStatusChanged) OnConnectionStatusChanged(true);
    MonitoredOperators.clear();
    // The new session tells the visitors present first thing; one it has not told of by then
    // is gone: its marks go, and the list may remove it as any ended visitor.
    std::shared_ptr<std::atomic<bool>> alive = m_private->m_alive;
    const int loss = m_private->m_losses;
    dispatch_main_after(
        [this, alive, loss] {
            if (*alive && m_private->m_losses == loss) ForgetConnectionLoss();
        },
        StringUtil::Format("%s Line %d %s", __FILE__, __LINE__, "BusinessAgent::ApplyGoodConnection"),
        kLossMarksSeconds);
}

void BusinessAgent::ForgetConnectionLoss() {
    for (const auto& [id, v] : VisitorMap) {
        if (!v) continue;
        v->endedByLoss = false;
        if (v->ChatCutByLoss()) v->pastChats.back()->cutByLoss = false;
    }
}

}  // namespace Quillmead::Vostrel
