/*
 * Passes call-center messages on to the rest of the agent. Three of them carry ids or a text,
 * which ProcessMsg copies into an event for the listener. The fourth raises no event and writes
 * its values straight into the agent's settings. ContinueRestore has to run first, as ProcessMsg
 * works from the fields it fills, and without an agent the message has no effect.
 */
#include "XvDownMessage/Assistant/CallCenterNotices.h"

#include "XvDownMessage/DownMsgUtil.h"
#include "agent/AgentEvents.h"
#include "agent/AgentFaces.h"
#include "agent/AgentRecords.h"
#include "agent/AgentSettings.h"
#include "runtime/AnswerLog.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(NotifyGetCallDetailInfo, 8099)
VOSTREL_REGISTER_DOWN_MESSAGE(CCallBackRemind, 8100)
VOSTREL_REGISTER_DOWN_MESSAGE(CallRecordEvaluation, 8101)
VOSTREL_REGISTER_DOWN_MESSAGE(CallCenterPersonSet, 8189)

namespace {
// Builds the position text that goes with a raised event; the callers differ only in the method
// name they add.
std::string CallCenterPosition(const char* method) {
    return std::string("XvDownMessage/CallCenterNotices.cpp Line 1 ") + method;
}
}  // namespace

void NotifyGetCallDetailInfo::ContinueRestore(const Xml::XmlNode& element) {
    innerId = element.ReadAttributeString("innerId");
    callId = element.ReadAttributeString("callId");
}

void NotifyGetCallDetailInfo::ProcessMsg() {
    // Declared in the condition, so the body runs only when the agent is there and its faces are
    // not used beyond it.
    if (const AgentFaces agent = DownMsg::Agent("NotifyGetCallDetailInfo::ProcessMsg")) {
        ::Listener* l = &agent.events->GetListener();
        // Both ids are captured by value, which keeps the lambda independent of this message
        // object.
        DownMsg::Raise([l, r = innerId, c = callId] { l->OnNotifyGetCallDetailInfo(r, c); },
                       CallCenterPosition("NotifyGetCallDetailInfo::ProcessMsg"));
    }
}

void CCallBackRemind::ContinueRestore(const Xml::XmlNode& element) {
    // An absent element leaves both texts empty; the log entry is what tells this from an empty
    // reminder.
    if (!element) {
        AnswerLog::Warn("CCallBackRemind::ContinueRestore", "The node is null !");
        return;
    }
    innerId = element.ReadAttributeString("innerId");
    // The reminder's wording is the content of the element, not one of its attributes.
    text = element.Value();
}

void CCallBackRemind::ProcessMsg() {
    if (const AgentFaces agent = DownMsg::Agent("CCallBackRemind::ProcessMsg")) {
        ::Listener* l = &agent.events->GetListener();
        DownMsg::Raise([l, r = innerId, t = text] { l->OnCallBackRemindNotify(r, t); },
                       CallCenterPosition("CCallBackRemind::ProcessMsg"));
    }
}

void CallRecordEvaluation::ContinueRestore(const Xml::XmlNode& element) {
    innerId = element.ReadAttributeString("innerId");
}

void CallRecordEvaluation::ProcessMsg() {
    if (const AgentFaces agent = DownMsg::Agent("CallRecordEvaluation::ProcessMsg")) {
        ::Listener* l = &agent.events->GetListener();
        // The event carries just the record's id, not the new evaluation.
        DownMsg::Raise([l, r = innerId] { l->OnChangeCallRecordEvaluation(r); },
                       CallCenterPosition("CallRecordEvaluation::ProcessMsg"));
    }
}

void CallCenterPersonSet::ContinueRestore(const Xml::XmlNode& element) {
    bindTel = element.ReadAttributeString("bindTel");
    ringTone = element.ReadAttributeString("ringTone");
    // The comparison is exact, so "1" or "True" reads as false.
    useNormalTel = element.ReadAttributeString("useNormalTel") == "true";
    callEquipment = element.ReadAttributeString("callEquipment");
}

void CallCenterPersonSet::ProcessMsg() {
    if (const AgentFaces agent = DownMsg::Agent("CallCenterPersonSet::ProcessMsg")) {
        // The values are assigned without a test for empty text, so an empty one clears the
        // earlier setting instead of keeping it.
        agent.settings->CallCenterPersonSettings().bindTel = bindTel;
        agent.settings->CallCenterPersonSettings().ringTone = ringTone;
        agent.settings->CallCenterPersonSettings().useNormalTel = useNormalTel;
        agent.settings->CallCenterPersonSettings().callEquipment = callEquipment;
    }
}

}  // namespace Quillmead::Vostrel
