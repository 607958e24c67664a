// The operator actions that change who handles a conversation: pick, close, transfer, accept
// or refuse a transfer, invite, initiate, invite others in, answer and leave joined chats, ask
// for visitor details and the visitor-information page, and lift visitor blocks. Most set a
// provisional visitor state right after their command is queued; the service's answers and
// notices move it on.

#include <memory>
#include <string>
#include <vector>

#include "Common/HtmlSanitizer.h"
#include "Common/ParamString.h"
#include "Common/language/AppLanguage.h"
#include "XvUpCommand/Chat/AcceptParticipate.h"
#include "XvUpCommand/Chat/AcceptTransfer.h"
#include "XvUpCommand/Chat/CloseVisitorChat.h"
#include "XvUpCommand/Chat/ExitParticipate.h"
#include "XvUpCommand/Chat/INVITEJOINCHAT.h"
#include "XvUpCommand/Chat/InitiatedChat.h"
#include "XvUpCommand/Chat/InvitedChat.h"
#include "XvUpCommand/Chat/PickVisitor.h"
#include "XvUpCommand/Chat/TransferChat.h"
#include "XvUpCommand/Visitor/VisitorInfoUrl.h"
#include "agent/BusinessAgent.h"
#include "agent/PreventLists.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "model/VisitorTypes.h"
#include "runtime/Listener.h"
#include "session/OperatorSkillItem.h"

namespace Quillmead::Vostrel {

namespace {

std::string OwnerId(VChatItems* chat) {
    Operator* owner = chat ? chat->GetOperator() : nullptr;
    return owner ? owner->id : std::string();
}

}  // namespace

void BusinessAgent::ActionPickVisitor(Visitor* visitor) {
    AgentTrace trace("BusinessAgent::ActionPickVisitor", __LINE__);
    if (!visitor) {
        LOG_WARN("ActionPickVisitor", "abnormal return:visitor is null");
        return;
    }
    SendUpCommand(std::make_unique<PickVisitor>(visitor->id, visitor->channelType));
    ChangeVisitorState(visitor, VisitorState::PickPending);
    if (StopSounds) StopSounds();
}

void BusinessAgent::ActionCloseVisitorChat(const std::string& vid, bool survey) {
    AgentTrace trace("BusinessAgent::ActionCloseVisitorChat", __LINE__);
    Visitor* v = GetVisitorByID(vid);
    if (!v) {
        LOG_WARN("ActionCloseVisitorChat", "abnormal return:visitor is null");
        return;
    }
    SendUpCommand(std::make_unique<CloseVisitorChat>(v->id, survey, v->channelType));
    ChangeVisitorState(v, VisitorState::ClosePending);
}

void BusinessAgent::ActionTransferChat(const std::string& vid, const std::string& operatorId,
                                       const std::string& note) {
    AgentTrace trace("BusinessAgent::ActionTransferChat", __LINE__);
    Visitor* v = GetVisitorByID(vid);
    if (!v || !v->IsChatting()) return;
    SendUpCommand(std::make_unique<TransferChat>(v->id, operatorId, note, v->channelType));
    ChangeVisitorState(v, VisitorState::TransferPending);
    const Operator* to = GetOperatorByID(operatorId);
    AddTransferLine(v, to && !to->name.empty() ? to->name : operatorId);
}

void BusinessAgent::ActionTransferChatToSkill(const std::string& vid, const std::string& skillId,
                                              const std::string& note) {
    AgentTrace trace("BusinessAgent::ActionTransferChatToSkill", __LINE__);
    Visitor* v = GetVisitorByID(vid);
    if (!v || !v->IsChatting()) return;
    auto command = std::make_unique<TransferChat>(v->id, skillId, note, v->channelType);
    command->targetKind = OpChatKind::SkillGroup;
    SendUpCommand(std::move(command));
    ChangeVisitorState(v, VisitorState::TransferPending);
    const auto group = SkillMap.find(skillId);
    AddTransferLine(v, group != SkillMap.end() && !group->second.name.empty() ? group->second.name : skillId);
}

void BusinessAgent::AddTransferLine(Visitor* v, const std::string& target) {
    if (!v->currentChat) return;
    // The target's name is text: escaped before it joins the line's markup.
    const std::string text = Quillmead::Util::ParamString::FillParams(
        AppLanguage::GetInstance()->GetText("String", "10226", "对话已传送给 (0)"),
        HtmlSanitizer::EscapeText(target));
    SendInfo info;
    info.authorKind = ChatAuthor::System;
    info.status = SendStatus::Success;
    v->currentChat->AddTextItem(info, text, "", "", "", "");
}

void BusinessAgent::ActionAcceptTransfer(const std::string& vid, bool view) {
    AgentTrace trace("BusinessAgent::ActionAcceptTransfer", __LINE__);
    Visitor* v = GetVisitorByID(vid);
    if (!v || !v->currentChat) {
        LOG_WARN("ActionAcceptTransfer", "abnormal return:visitor is null");
        return;
    }
    const bool channel = IsImChannelType(v->channelType);
    if ((channel || v->state == VisitorState::NotSet) && v == CurVisitor) {
        ::Listener* l = &Listener;
        Raise([l] { l->OnMsg81(); }, __LINE__, "BusinessAgent::ActionAcceptTransfer");
    }
    SendUpCommand(std::make_unique<AcceptTransfer>(OwnerId(v->currentChat), v->id, true, view, "",
                                                   channel ? v->channelType : std::string()));
    ChangeVisitorState(v, VisitorState::AcceptPending);
}

void BusinessAgent::ActionRefuseTransfer(const std::string& vid, const std::string& message) {
    AgentTrace trace("BusinessAgent::ActionRefuseTransfer", __LINE__);
    Visitor* v = GetVisitorByID(vid);
    if (!v || !v->currentChat) {
        LOG_WARN("ActionRefuseTransfer", "abnormal return:visitor or chats is null");
        return;
    }
    const std::string channel = IsImChannelType(v->channelType) ? v->channelType : std::string();
    SendUpCommand(
        std::make_unique<AcceptTransfer>(OwnerId(v->currentChat), v->id, false, false, message, channel));
}

void BusinessAgent::ActionInviteChat(const std::string& settings, const std::string& content) {
    AgentTrace trace("BusinessAgent::ActionInviteChat", __LINE__);
    Visitor* v = GetCurVisitor();
    if (!v) {
        LOG_WARN("ActionInviteChat", "abnormal return:visitor is null");
        return;
    }
    SendUpCommand(std::make_unique<InvitedChat>(v->id, settings, content));
    ChangeVisitorState(v, VisitorState::InvitePending);
}

void BusinessAgent::ActionIniteateChat(const std::string& vid) {
    AgentTrace trace("BusinessAgent::ActionIniteateChat", __LINE__);
    Visitor* v = GetVisitorByID(vid);
    if (!v) {
        LOG_WARN("ActionIniteateChat", "abnormal return:visitor is null");
        return;
    }
    SendUpCommand(std::make_unique<InitiatedChat>(vid));
    ChangeVisitorState(v, VisitorState::InitiatePending);
}

void BusinessAgent::ActionINVITEJOINCHAT(const std::string& vid, const std::vector<std::string>& operatorIds,
                                         const std::string& channelType, const std::string& reason) {
    AgentTrace trace("BusinessAgent::ActionINVITEJOINCHAT", __LINE__);
    SendUpCommand(std::make_unique<INVITEJOINCHAT>(vid, operatorIds, channelType, reason));
}

void BusinessAgent::ActionAcceptParticipate(Visitor* visitor, Operator* inviter,
                                            const std::string& channelType, int answer) {
    AgentTrace trace("BusinessAgent::ActionAcceptParticipate", __LINE__);
    if (!visitor) {
        LOG_WARN("BusinessAgent::ActionAcceptParticipate", "abnormal return:visitor is null");
        return;
    }
    SendUpCommand(std::make_unique<AcceptParticipate>(visitor->id, inviter ? inviter->id : std::string(),
                                                      channelType, std::to_string(answer)));
}

void BusinessAgent::ActionExitParticipate(const std::string& vid, int kind) {
    AgentTrace trace("BusinessAgent::ActionExitParticipate", __LINE__);
    Visitor* v = GetVisitorByID(vid);
    if (!v) {
        LOG_WARN("BusinessAgent::ActionExitParticipate", "abnormal return:visitor is null");
        return;
    }
    SendUpCommand(std::make_unique<ExitParticipate>(v->id, v->channelType, kind));
}

void BusinessAgent::ActionGetTrustURL() {
    AgentTrace trace("BusinessAgent::ActionGetTrustURL", __LINE__);
    SendUpCommand(std::make_unique<VisitorInfoUrl>());
}

void BusinessAgent::ActionUnPreventIP(const std::string& ip) {
    AgentTrace trace("BusinessAgent::ActionUnPreventIP", __LINE__);
    IPPrevent& list = IPPrevent::Instance();
    std::lock_guard<std::recursive_mutex> g(list.Lock());
    if (!list.Contains(ip)) return;
    list.RemoveAll(ip);
    std::vector<Visitor*> blocked;
    for (const auto& [id, v] : VisitorMap)
        if (v && v->ip == ip) blocked.push_back(v.get());
    for (Visitor* v : blocked) ChangeVisitorState(v, v->prevState);
}

void BusinessAgent::ActionUnPreventVID(const std::string& vid) {
    AgentTrace trace("BusinessAgent::ActionUnPreventVID", __LINE__);
    VIDPrevent& list = VIDPrevent::Instance();
    std::lock_guard<std::recursive_mutex> g(list.Lock());
    if (!list.Contains(vid)) return;
    list.RemoveAll(vid);
    if (Visitor* v = VisitorMap.Find(vid)) ChangeVisitorState(v, v->prevState);
}

}  // namespace Quillmead::Vostrel
