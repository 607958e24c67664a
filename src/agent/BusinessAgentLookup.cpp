// Lookups of visitors and operators, the current visitor, the operator chats, operator
// departures, and the queue of grid rows to redraw. A lookup that finds nothing says so through
// AnswerLog: one line each, or one line for a whole server answer's messages.

#include <exception>

#include "Common/ParamString.h"
#include "agent/BusinessAgent.h"
#include "model/CommonFunc.h"
#include "model/OChatItems.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "runtime/AnswerLog.h"

namespace Quillmead::Vostrel {

namespace {
// Empty after trimming characters up to code 32; allocation-free, the lookups run often.
bool IsBlank(const std::string& text) {
    for (unsigned char c : text)
        if (c > ' ') return false;
    return true;
}
}  // namespace

// ---------------------------------------------------------------- visitors

Visitor* BusinessAgent::GetVisitorByID(const std::string& vid) const {
    static constexpr const char* kCat = "BusinessAgent::GetVisitorByID";
    AgentTrace trace(kCat, __LINE__);
    if (IsBlank(vid)) {
        AnswerLog::Warn(kCat, vid + ",the vid is inValid");
        return nullptr;
    }
    if (Visitor* v = VisitorMap.Find(vid)) return v;
    AnswerLog::Warn(kCat, vid + ",the vid cannot find!");
    return nullptr;
}

Visitor* BusinessAgent::GetVisitorByIM(const std::string& im) const {
    static constexpr const char* kCat = "BusinessAgent::GetVisitorByIM";
    AgentTrace trace(kCat, __LINE__);
    if (IsBlank(im)) {
        AnswerLog::Warn(kCat, im + ",the IM is inValid");
        return nullptr;
    }
    for (const auto& [id, v] : VisitorMap) {
        if (v && v->GetImAccount() == im) return v.get();
    }
    AnswerLog::Warn(kCat, im + ",the IM can not find!");
    return nullptr;
}

Visitor* BusinessAgent::GetVisitorByChatID(const std::string& chatId) const {
    static constexpr const char* kCat = "BusinessAgent::GetVisitorByChatID";
    AgentTrace trace(kCat, __LINE__);
    if (!IsValidId(chatId)) {
        AnswerLog::Warn(kCat, chatId + ",the chatid is invalid!");
        return nullptr;
    }
    for (const auto& [id, v] : VisitorMap) {
        if (!__CheckPointer(v.get(), kCat, std::to_string(__LINE__))) continue;
        // The current chat is represented by the visitor's msgId.
        if (v->msgId == chatId) return v.get();
        for (const VChatItems* chat : v->pastChats)
            if (chat && chat->mid == chatId) return v.get();
        for (const ChatDesc& desc : v->chatDescs)
            if (desc.id == chatId) return v.get();
    }
    AnswerLog::Warn(kCat, chatId + ",the chatid can not find!");
    return nullptr;
}

// ---------------------------------------------------------------- operators

Operator* BusinessAgent::GetOperatorByID(const std::string& oid) const {
    static constexpr const char* kCat = "BusinessAgent::GetOperatorByID";
    AgentTrace trace(kCat, __LINE__);
    try {
        // The logged-in operator is always found as the agent's own record, so identity
        // comparisons with LoginOperator hold whatever record an operator list stored.
        if (LoginOperator && !LoginOperator->id.empty() && LoginOperator->id == oid)
            return LoginOperator.get();
        auto it = OperatorMap.find(oid);
        if (it != OperatorMap.end() && it->second) return it->second.get();
        AnswerLog::Warn(kCat, oid + ",the oid can not find!");
    } catch (const std::exception& e) {
        LOG_ERROR(kCat, oid + ",the oid can not find!" + e.what());
    }
    return nullptr;
}

Operator* BusinessAgent::GetOperatorByCCNO(const std::string& ccNo) const {
    static constexpr const char* kCat = "BusinessAgent::GetOperatorByCCNO";
    AgentTrace trace(kCat, __LINE__);
    if (ccNo.empty()) return nullptr;
    try {
        for (const auto& [id, op] : OperatorMap) {
            if (!__CheckPointer(op.get(), kCat, std::to_string(__LINE__))) continue;
            if (op->ccNo == ccNo) return op.get();
        }
    } catch (const std::exception& e) {
        LOG_ERROR(kCat, ccNo + ",the ccNo can not find!" + e.what());
    }
    return nullptr;
}

// ---------------------------------------------------------------- current visitor

void BusinessAgent::SetCurVisitor(Visitor* v) {
    static constexpr const char* kCat = "BusinessAgent::SetCurVisitor";
    AgentTrace trace(kCat, __LINE__);
    if (CurVisitor) CurVisitor->highlight = false;
    if (v == CurVisitor) return;

    if (OnCurVisitorChanging) OnCurVisitorChanging(CurVisitor, v);
    CurVisitor = v;
    // A visitor who comes back finds what the operator had typed before the record went.
    if (v) {
        auto kept = KeptDrafts.find(v->id);
        if (kept != KeptDrafts.end()) {
            if (v->inputContent.items.empty()) v->inputContent = kept->second;
            KeptDrafts.erase(kept);
        }
    }
    ResetCurVisitor();
    if (CurVisitor) CurVisitor->highlight = false;
    if (OnUpdateCurVisitorForChatInput) OnUpdateCurVisitorForChatInput();
    if (OnUpdateCurVisitorForVisitorList) OnUpdateCurVisitorForVisitorList();

    ::Listener* l = &Listener;
    Raise([l] { l->OnUpdateCurVisitorForNavigationBar(); }, __LINE__, kCat);
    Raise([l] { l->OnUpdateCurVisitorForVisitorInfo(); }, __LINE__, kCat);
    Raise([l] { l->OnUpdateCurVisitorForChatDisplay(); }, __LINE__, kCat);
    if (OnUpdateCurVisitorForFAQ) OnUpdateCurVisitorForFAQ();
    Raise([l] { l->OnMsg71(); }, __LINE__, kCat);
    Raise([l] { l->OnClientInfoMsg(); }, __LINE__, kCat);
    Raise([l] { l->OnCurTracingListChanged(); }, __LINE__, kCat);
    Raise([l] { l->OnMsg106(); }, __LINE__, kCat);
    Raise([l] { l->OnUpdateCurVisitorForVisitorActivityArea(); }, __LINE__, kCat);
    Raise([l] { l->OnUpdateCurVisitorAssistantArea(); }, __LINE__, kCat);
    Raise([l] { l->OnMsg182(); }, __LINE__, kCat);
    Raise([l] { l->OnMsg245(); }, __LINE__, kCat);
}

bool BusinessAgent::RemoveFinishedVisitor(const std::string& vid) {
    AgentTrace trace("BusinessAgent::RemoveFinishedVisitor", __LINE__);
    Visitor* v = VisitorMap.Find(vid);
    if (!v) return false;
    if (CurVisitor == v) SetCurVisitor(nullptr);
    // The draft outlives the visitor's record.
    if (!v->inputContent.items.empty()) KeptDrafts[vid] = v->inputContent;
    return VisitorMap.Erase(vid);
}

void BusinessAgent::ResetCurVisitor() {
    AgentTrace trace("BusinessAgent::ResetCurVisitor", __LINE__);
    if (!CurVisitor) return;
    CurVisitor->awaitingReply = false;
    CurVisitor->newChatFlag = false;
    CurVisitor->SetNewMsgCount(0);
    if (CurVisitor->iaState == AssistantState::OnBlinking)
        CurVisitor->SetIASwitch(IsFunctionOn(kSwitchAssistantHosting) ? AssistantState::On
                                                                      : AssistantState::Off);
}

void BusinessAgent::AddVidToUpdateGridList(const std::string& vid, int state) {
    // A visitor waiting for acceptance is drawn by the queue, not by a row redraw.
    if (state == VisitorState::Waiting) return;
    QueueGridRowRedraw(vid);
}

void BusinessAgent::QueueGridRowRedraw(const std::string& vid) {
    if (GridUpdateList) GridUpdateList->Add(vid);
}

// ---------------------------------------------------------------- operator chats and departures

OChatItems* BusinessAgent::GetOpChatItems(const OpChatID& key) {
    AgentTrace trace("BusinessAgent::GetOpChatItems", __LINE__);
    auto it = OpChatMap.lower_bound(key);
    if (it == OpChatMap.end() || OpChatMap.key_comp()(key, it->first))
        it = OpChatMap.emplace_hint(it, key, std::make_unique<OChatItems>(key));
    return it->second.get();
}

void BusinessAgent::ChangeVisitorWhenOperatorOff(Operator* op, int64_t leaveTime) {
    static constexpr const char* kCat = "BusinessAgent::ChangeVisitorWhenOperatorOff";
    AgentTrace trace(kCat, __LINE__);
    if (!__CheckPointer(op, kCat, std::to_string(__LINE__))) return;

    // Collect first: closing a chat below edits the operator's chat set.
    std::vector<Visitor*> owned;
    for (VChatItems* chat : op->chats) {
        if (!chat || chat->GetOperator() != op) continue;
        if (Visitor* v = chat->GetVisitor()) owned.push_back(v);
    }
    ::Listener* l = &Listener;
    for (Visitor* v : owned) {
        if (VChatItems* chat = v->currentChat) {
            chat->SetOperator(nullptr);
            chat->SetParticipants("");
            chat->endTime = leaveTime;
            v->pastChats.push_back(chat);
            v->currentChat = nullptr;
        }
        v->leaveTime = leaveTime;
        ChangeVisitorState(v, VisitorState::Ended);
        Raise([l, v] { l->OnVisitorOffline(v); }, __LINE__, kCat);
        AddVidToUpdateGridList(v->id, v->state);
    }
}

bool BusinessAgent::IsVisitorOffLine(const std::string& id) const {
    AgentTrace trace("BusinessAgent::IsVisitorOffLine", __LINE__);
    Visitor* v = GetVisitorByID(id);
    if (!v) v = GetVisitorByIM(id);
    const bool offline = !v || !v->currentChat;
    trace.Out(__LINE__, offline);
    return offline;
}

bool BusinessAgent::IsVisitorChattingWithMe(Visitor* visitor) const {
    return visitor && visitor->currentChat && visitor->currentChat->IsMyChat();
}

void BusinessAgent::SetVisitorImTypeInfo(Visitor* visitor, const std::string& imTypeName,
                                         const std::string& imPicUrl) {
    static constexpr const char* kCat = "BusinessAgent::SetVisitorImTypeInfo";
    if (!__CheckPointer(visitor, kCat, std::to_string(__LINE__))) return;
    visitor->imTypeName = imTypeName;
    visitor->imPicUrl = imPicUrl;
}

}  // namespace Quillmead::Vostrel
