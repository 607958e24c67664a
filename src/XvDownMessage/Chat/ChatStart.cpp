/*
 * Carries out the start of a chat, or its change of owner, on a visitor. Prepare comes first and
 * finds the agent and the owning operator that the constructor needs; Settle then runs the change
 * on the built object. Within Settle, AttachChat decides whether the record means the current
 * chat, one cut by a connection loss or a new one, and StateCode derives the visitor's new state.
 * The chat id (mid) ties a record to a chat, and the visitor holds both the current chat and the
 * past ones.
 */
#include "XvDownMessage/Chat/ChatStart.h"

#include <iterator>

#include "Common/StringUtil.h"
#include "XvDownMessage/DownMsgUtil.h"
#include "XvDownMessage/Visitor/VisitorMsgUtil.h"
#include "agent/AgentEvents.h"
#include "agent/AgentFaces.h"
#include "agent/AgentLookup.h"
#include "agent/AgentSends.h"
#include "agent/AgentUpdates.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "runtime/AnswerLog.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "session/Operator.h"

namespace Quillmead::Vostrel {

ChatStart::ChatStart(const AgentFaces& agent, Visitor& visitor, Operator& owner,
                     const ChatStartRecord& record)
    : m_agent(agent), m_visitor(visitor), m_owner(owner), m_record(record) {}

bool ChatStart::OwnerIsMe() const {
    // With no operator logged in nobody is "me", and the owner counts as someone else.
    const Operator* me = m_agent.lookup->GetLoginOperator();
    return me && me->id == m_owner.id;
}

bool ChatStart::MeInPoid() const {
    const Operator* me = m_agent.lookup->GetLoginOperator();
    if (!me) return false;
    for (const std::string& id : m_record.poid)
        if (StringUtil::SameText(id, me->id)) return true;
    return false;
}

// Overwrites currentChat without looking at it, so a chat still there must be filed among the past
// ones first, as AttachChat does.
VChatItems* ChatStart::NewChat() {
    auto* chat = new VChatItems();
    chat->beginTime = m_record.tm;
    chat->mid = m_record.mid;
    chat->SetOperator(&m_owner);
    chat->SetVisitor(&m_visitor);
    chat->SetParticipants(StringUtil::Join(m_record.poid, ","));
    chat->startTime = m_record.stm;
    m_visitor.currentChat = chat;  // owned by the visitor
    return chat;
}

bool ChatStart::TakeBackCutChat() {
    auto& past = m_visitor.pastChats;
    // Searches from the newest chat back; the first one with the same mid decides.
    for (auto it = past.rbegin(); it != past.rend(); ++it) {
        VChatItems* chat = *it;
        if (!chat || chat->mid != m_record.mid) continue;
        if (!chat->cutByLoss) return false;  // a chat that really ended stays ended
        // The base of a reverse iterator lies one past its element, so it has to be advanced
        // before converting. In a list a, b, c with it at c, next(it).base() points to c. The chat
        // is taken out of the past list before it becomes current, so the visitor does not hold it
        // twice.
        past.erase(std::next(it).base());
        // Undoes the end that the cut gave the chat. The cut flags stay set, because AttachChat
        // still has to read cutWhileMine.
        chat->endTime = -1;
        chat->SetOperator(&m_owner);
        chat->SetVisitor(&m_visitor);
        chat->SetParticipants(StringUtil::Join(m_record.poid, ","));
        m_visitor.currentChat = chat;
        return true;
    }
    return false;
}

void ChatStart::AddOpening() {
    if (m_record.q.empty() || !m_visitor.currentChat) return;
    m_visitor.currentChat->AddTextItem(VisitorMsg::SystemLine(m_record.tm), m_record.q, "", "", "", "");
}

void ChatStart::RequestHistory() {
    m_agent.sends->ActionGetHistoryMessage(&m_visitor, m_visitor.msgId, "", m_visitor.GetImAccount(),
                                           m_visitor.lastMid, 1, m_visitor.tim, 0);
}

void ChatStart::ApplyOwnerChange(VChatItems* chat, bool wasMine, bool mine) {
    // Acts only when the chat changes sides. Given away, it loses its items and the unread count;
    // gained, it is emptied and filled afresh from opening line and history. If it stays mine or
    // stays another's, nothing is touched.
    if (wasMine && !mine) {
        chat->items.clear();
        m_visitor.SetNewMsgCount(0);
    } else if (!wasMine && mine) {
        // Clearing has to come first, or it would remove the opening line again and the history
        // would join items already there.
        chat->items.clear();
        AddOpening();
        RequestHistory();
    }
}

// Returns true only for a newly made chat that is this operator's own.
bool ChatStart::AttachChat(const std::string& position) {
    VChatItems* chat = m_visitor.currentChat;
    ::Listener* listener = &m_agent.events->GetListener();
    Visitor* visitor = &m_visitor;
    Operator* owner = &m_owner;
    auto others = [&] {
        // Captures pointers, not copies, so visitor and owner must still exist when the listener
        // is called.
        DownMsg::Raise([listener, visitor, owner] { listener->OnVisitorChattingWithOthers(visitor, owner); },
                       position);
    };

    if (chat && chat->mid == m_record.mid) {
        // Has to be read before the new operator and participants are set, since afterwards the
        // old ownership is gone.
        const bool wasMine = chat->IsMyChat();
        const bool mine = MineNow();
        chat->SetOperator(&m_owner);
        chat->SetParticipants(StringUtil::Join(m_record.poid, ","));
        ApplyOwnerChange(chat, wasMine, mine);
        return false;
    }

    if (!chat && TakeBackCutChat()) {
        // The chat the connection loss cut goes on: it keeps its items and, while it stays the
        // operator's, needs no history and raises no new-chat notice.
        chat = m_visitor.currentChat;
        // TakeBackCutChat has already set the new operator, so the earlier ownership comes from
        // the flag saved at the cut and not from IsMyChat.
        const bool wasMine = chat->cutWhileMine;
        const bool mine = MineNow();
        chat->cutByLoss = chat->cutWhileMine = false;
        ApplyOwnerChange(chat, wasMine, mine);
        return false;
    }

    // Noted before NewChat puts another chat in its place, since the history step below depends on
    // it.
    const bool replacing = chat != nullptr;
    // A chat that another chat id replaces keeps its transcript among the earlier chats.
    if (replacing) VisitorMsg::FileCurrentChat(&m_visitor, m_record.tm);
    chat = NewChat();
    if (!chat->IsMyChat()) {
        others();
        return false;
    }
    // History is requested only if the visitor had no current chat; a replaced one leaves its
    // items among the past chats.
    if (!replacing) {
        for (VChatItems* past : m_visitor.pastChats) m_agent.updates->ClearChatItemMarks(past);
        RequestHistory();
    }
    AddOpening();
    m_visitor.newChatFlag = true;
    return true;
}

bool ChatStart::Prepare(const std::string& vid, const std::string& oid, int64_t tm, const char* category,
                        const char* noOwner, bool quiet, AgentFaces& agent, Operator*& owner) {
    // Both results are reset first, so a failed call leaves nothing from an earlier one. If only
    // the owner is missing, agent is filled although the result is false.
    agent = {};
    owner = nullptr;
    if (vid.empty()) {
        AnswerLog::Error(category, "The visitorId is empty !");
        return false;
    }
    agent = DownMsg::Agent(category);
    if (!agent) return false;
    // Done before the owner is looked up, so the server time is taken over even from a message
    // that is then dropped.
    agent.updates->SyncServerTimestamp(tm);
    owner = VisitorMsg::OwnerOf(agent, oid);
    if (owner) return true;
    if (quiet)
        LOG_INFO(category, noOwner);
    else
        AnswerLog::Warn(category, noOwner);
    return false;
}

bool ChatStart::Settle(bool mine, const std::string& position,
                       const std::function<void(int state)>& beforeState) {
    // Can only raise mine to true; a false result leaves the caller's value as it was.
    if (AttachChat(position)) mine = true;
    m_agent.updates->AddVidToUpdateGridList(m_visitor.id, m_visitor.state);
    // Computed once the chat is attached, then given to the callback ahead of the change, so
    // beforeState can still see the visitor's old state. The callback may be empty.
    const int state = StateCode();
    if (beforeState) beforeState(state);
    m_agent.updates->ChangeVisitorState(&m_visitor, state);
    return mine;
}

int ChatStart::StateCode() const {
    // The order settles overlaps: an owner is never reported as taking part, and taking part goes
    // before monitoring. My own chat gives Chatting with an empty poid and ChattingShared with one
    // entry; another's chat with me in poid gives TakingPart even if its owner has auxFlag set.
    if (OwnerIsMe()) return m_record.poid.empty() ? VisitorState::Chatting : VisitorState::ChattingShared;
    if (MeInPoid()) return VisitorState::TakingPart;
    if (m_owner.auxFlag) return VisitorState::Monitored;  // a monitored operator's chat
    return VisitorState::ChattingWithOther;
}

}  // namespace Quillmead::Vostrel
