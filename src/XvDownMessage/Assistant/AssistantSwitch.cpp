/*
 * Applies assistant switches from the service to the agent's company data and to its visitors. The
 * company-wide switch either announces itself or turns hosting off for the visitors in the model.
 * The switch for one visitor compares the state before and after, and may end in a notice that
 * asks the operator to take over. The sales robot's message sets a separate state on the visitor
 * and adds a line to the current chat. The fields are read in ContinueRestore and acted on in
 * ProcessMsg.
 */
#include "XvDownMessage/Assistant/AssistantSwitch.h"

#include "Common/StringUtil.h"
#include "XvDownMessage/DownMsgUtil.h"
#include "XvDownMessage/Visitor/VisitorMsgUtil.h"
#include "agent/AgentChatCalls.h"
#include "agent/AgentCompany.h"
#include "agent/AgentFaces.h"
#include "agent/AgentLookup.h"
#include "agent/AgentModel.h"
#include "agent/AgentSlots.h"
#include "model/ModelCommon.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "runtime/AnswerLog.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(IAGlobalSwitch, 8065)
VOSTREL_REGISTER_DOWN_MESSAGE(IASimpleSwitch, 8064)
VOSTREL_REGISTER_DOWN_MESSAGE(CAssistantStateMsg, 8127)

void IAGlobalSwitch::ContinueRestore(const Xml::XmlNode& element) {
    enable = DownMsg::Int(element, "enable", 0, "IAGlobalSwitch StrToInt catch error");
}

void IAGlobalSwitch::ProcessMsg() {
    const AgentFaces agent = DownMsg::Agent("IAGlobalSwitch::ProcessMsg");
    if (!agent) return;
    agent.company->IAGlobalEnable = enable;
    // Turning on leaves the visitors' own switches as they are and raises an event for the current
    // visitor. Turning off takes the loop below, which makes no take-over notice of its own.
    if (enable != 0) {
        ::Listener* l = &agent.model->Listener;
        Visitor* current = agent.lookup->GetCurVisitor();
        DownMsg::Raise([l, current] { l->OnIaSwitchInfo(current, false); },
                       "XvDownMessage/AssistantSwitch.cpp Line 1 IAGlobalSwitch::ProcessMsg");
        return;
    }
    for (const auto& [id, visitor] : agent.model->VisitorMap) visitor->SetIASwitchEnable(0);
}

void IASimpleSwitch::ContinueRestore(const Xml::XmlNode& element) {
    vid = element.ReadAttributeString("vid");
    enable = DownMsg::Int(element, "enable", 0, "IASimpleSwitch StrToInt catch error");
    sys = element.ReadAttributeString("sys");
}

void IASimpleSwitch::ProcessMsg() {
    static constexpr const char* kCat = "IASimpleSwitch::ProcessMsg";
    const AgentFaces agent = DownMsg::Agent(kCat);
    if (!agent) return;
    Visitor* v = agent.lookup->GetVisitorByID(vid);
    // The id in vid may also be one that the lookup by IM knows, so that is tried before giving
    // up.
    if (!v) v = agent.lookup->GetVisitorByIM(vid);
    if (!v) {
        AnswerLog::Warn(kCat, "visitor is null");
        return;
    }
    // Read before the setter overwrites it: the notice depends on a change from on to off. With 1
    // before and 0 now it can follow; with 0 before, a repeated switch-off ends quietly.
    const int before = v->iaSwitchEnable;
    v->SetIASwitchEnable(enable);
    // Only an end of hosting that the service decided on, for a chatting visitor, asks the
    // operator to take the chat over.
    if (v->iaSwitchEnable != 0 || before == 0 || !v->IsChatting() || sys != "1") return;
    // The blinking state is for a visitor whose chat is not the current one; the current visitor
    // goes straight to Off.
    v->SetIASwitch(v == agent.lookup->GetCurVisitor() ? AssistantState::Off : AssistantState::OnBlinking);
    NotifySysParameter notice;
    notice.type = 17;
    notice.title = v->id;
    // The name is put in by text replacement and not by a printf call, so a percent sign in it is
    // not taken as a format.
    notice.content = StringUtil::ReplaceAll(
        ModelCommon::StringText("10224",
                                "访客%s的AI助手托管已关闭，请及时接手并处理该通对话，避免服务中断！"),
        "%s", v->GetDisplayName());
    notice.id = 2;
    // The slot may have no handler, and calling an empty one would fail; the notice is then only
    // logged.
    if (agent.eventSlots->NotifySystem)
        agent.eventSlots->NotifySystem(notice);
    else
        LOG_INFO(kCat, "take-over notice for visitor " + v->id);
}

void CAssistantStateMsg::ContinueRestore(const Xml::XmlNode& element) {
    if (!element) {
        AnswerLog::Warn("CAssistantStateMsg::ContinueRestore", "The node is null !");
        return;
    }
    vid = element.ReadAttributeString("vid");
    mid = element.ReadAttributeString("mid");
    // Anything but "0" counts as enabled, whereas an absent element returned above and left the
    // field unchanged.
    enabled = element.ReadAttributeString("enable") != "0";
}

void CAssistantStateMsg::ProcessMsg() {
    static constexpr const char* kCat = "CAssistantStateMsg::ProcessMsg";
    AgentFaces agent;
    Visitor* v = VisitorMsg::KnownVisitor(vid, kCat, agent);
    if (!v) return;
    v->SetIASwitch(enabled ? AssistantState::On : AssistantState::Off);
    // Without a current chat the new state is kept, but there is nowhere to put the system line.
    if (!v->currentChat) return;
    SendInfo info = AgentChatCalls::SystemItem();
    info.time = tm;
    v->currentChat->AddTextItem(info, ModelCommon::StringText("10185", "已关闭营销助理"), "", "", "", "");
}

}  // namespace Quillmead::Vostrel
