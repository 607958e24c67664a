/*
 * Reads seven kinds of work notice and passes each on to the listener as one event. The classes
 * share one pattern: ContinueRestore copies attributes and text into fields, and ProcessMsg later
 * fetches the listener and raises the event with copies of those fields. Two of them, the
 * workbench notice and the created work order, first ask the settings whether this operator may
 * see the event. The helpers in the unnamed namespace hold the steps the classes have in common.
 */
#include "XvDownMessage/Assistant/WorkNotices.h"

#include "XvDownMessage/DownMsgUtil.h"
#include "agent/AgentEvents.h"
#include "agent/AgentFaces.h"
#include "agent/AgentLookup.h"
#include "agent/AgentSettings.h"
#include "runtime/AnswerLog.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "session/MessageRegistry.h"
#include "session/Operator.h"
#include "session/RightIndex.h"

namespace Quillmead::Vostrel {

// Each number equals the tp that the class sets in its constructor; a change to one needs the same
// change to the other.
VOSTREL_REGISTER_DOWN_MESSAGE(WorkSheetNotify, 8132)
VOSTREL_REGISTER_DOWN_MESSAGE(CXvWorkBenchNotify, 8136)
VOSTREL_REGISTER_DOWN_MESSAGE(CWorkBenchRemind, 8137)
VOSTREL_REGISTER_DOWN_MESSAGE(CXvQualityInspectionNotify, 8138)
VOSTREL_REGISTER_DOWN_MESSAGE(COutCallTaskRemind, 8139)
VOSTREL_REGISTER_DOWN_MESSAGE(COutCallTaskNotify, 8140)
VOSTREL_REGISTER_DOWN_MESSAGE(CreatedWorkOrder, 8255)

namespace {

constexpr std::size_t kSwitchWorkbench = 47;  // "147_0"

::Listener* Poster(const char* category) {
    // The category names the calling method for the log. A null result means there is no agent,
    // and the callers then drop the notice.
    const AgentFaces agent = DownMsg::Agent(category);
    return agent ? &agent.events->GetListener() : nullptr;
}

std::string WorkPosition(const char* method) {
    // A label that tells which method raised the event; the line number in it is a fixed 1, so the
    // method name is what identifies the place.
    return std::string("XvDownMessage/WorkNotices.cpp Line 1 ") + method;
}

bool NullNode(const Xml::XmlNode& element, const char* category) {
    // The result is true for a missing node, so callers return at once and their fields keep the
    // defaults from the class.
    if (element) return false;
    AnswerLog::Warn(category, "The node is null !");
    return true;
}

}  // namespace

void WorkSheetNotify::ContinueRestore(const Xml::XmlNode& element) {
    oid = element.ReadAttributeString("oid");
    woid = element.ReadAttributeString("woid");
    text = element.Value();
    overTime = DownMsg::IsOne(element, "overTime");
}

void WorkSheetNotify::ProcessMsg() {
    // The lambda takes copies of the fields instead of this, so the event does not depend on how
    // long the message lives. The other ProcessMsg methods below do the same.
    if (::Listener* l = Poster("WorkSheetNotify::ProcessMsg"))
        DownMsg::Raise(
            [l, o = oid, w = woid, t = text, over = overTime] { l->OnWorkSheetNotify(o, w, t, over); },
            WorkPosition("WorkSheetNotify::ProcessMsg"));
}

void CXvWorkBenchNotify::ContinueRestore(const Xml::XmlNode& element) {
    if (NullNode(element, "CXvWorkBenchNotify::ContinueRestore")) return;
    text = element.Value();
    notifyId = element.ReadAttributeString("notifyId");
    notifyAccepterId = element.ReadAttributeString("notifyAccepterId");
}

void CXvWorkBenchNotify::ProcessMsg() {
    const AgentFaces agent = DownMsg::Agent("CXvWorkBenchNotify::ProcessMsg");
    // The function switch comes before the rights: while it is off, not even an administrator gets
    // the notice.
    if (!agent || !agent.settings->IsFunctionOn(kSwitchWorkbench)) return;
    bool allowed = agent.settings->IsAdministrator();
    // One right in the range is enough, and the loop stops at the first one found. It relies on
    // the indices from kRightCallCenter to kRightCollaborate being contiguous and belonging
    // together, so a right inserted between them would also open the notice. An administrator
    // skips the loop; with no operator logged in, nothing is allowed.
    for (std::size_t r = kRightCallCenter; !allowed && r <= kRightCollaborate; ++r)
        allowed = agent.lookup->GetLoginOperator() && agent.lookup->GetLoginOperator()->rights.Has(r);
    if (!allowed) return;
    ::Listener* l = &agent.events->GetListener();
    DownMsg::Raise([l, t = text, n = notifyId, a = notifyAccepterId] { l->OnWorkBenchNotify(t, n, a); },
                   WorkPosition("CXvWorkBenchNotify::ProcessMsg"));
}

void CWorkBenchRemind::ContinueRestore(const Xml::XmlNode& element) {
    if (NullNode(element, "CWorkBenchRemind::ContinueRestore")) return;
    showRedPoint = DownMsg::IsOne(element, "showRedPoint");
}

void CWorkBenchRemind::ProcessMsg() {
    if (::Listener* l = Poster("CWorkBenchRemind::ProcessMsg"))
        DownMsg::Raise([l, show = showRedPoint] { l->OnMsg199(show); },
                       WorkPosition("CWorkBenchRemind::ProcessMsg"));
}

void CXvQualityInspectionNotify::ContinueRestore(const Xml::XmlNode& element) {
    if (NullNode(element, "CXvQualityInspectionNotify::ContinueRestore")) return;
    // The notice text is the content of the element, while everything else comes from its
    // attributes.
    text = element.Value();
    notifyId = element.ReadAttributeString("notifyId");
    notifyAccepterId = element.ReadAttributeString("notifyAccepterId");
    prplType = element.ReadAttributeString("prplType");
    uniqueId = element.ReadAttributeString("uniqueId");
    checkId = element.ReadAttributeString("checkId");
}

void CXvQualityInspectionNotify::ProcessMsg() {
    // The event's argument order differs from the order of the fields: uniqueId goes before
    // prplType. All six are strings, so the compiler would not catch a swap.
    if (::Listener* l = Poster("CXvQualityInspectionNotify::ProcessMsg"))
        DownMsg::Raise([l, t = text, n = notifyId, a = notifyAccepterId, u = uniqueId, p = prplType,
                        c = checkId] { l->OnQualityInspectionNotify(t, n, a, u, p, c); },
                       WorkPosition("CXvQualityInspectionNotify::ProcessMsg"));
}

void COutCallTaskRemind::ContinueRestore(const Xml::XmlNode& element) {
    if (NullNode(element, "COutCallTaskRemind::ContinueRestore")) return;
    // -1 is handed over as the fallback, the same value the field starts with.
    redPointType = DownMsg::Int(element, "redPointType", -1, "redPointType StrToInt exception");
    showRedPoint = DownMsg::IsOne(element, "showRedPoint");
}

void COutCallTaskRemind::ProcessMsg() {
    // Goes out through Post, where the other notices in this file use Raise.
    if (::Listener* l = Poster("COutCallTaskRemind::ProcessMsg"))
        DownMsg::Post([l, show = showRedPoint] { l->OnWorkBenchRemind(show); },
                      WorkPosition("COutCallTaskRemind::ProcessMsg"));
}

void COutCallTaskNotify::ContinueRestore(const Xml::XmlNode& element) {
    notifyType =
        DownMsg::Int(element, "notifyType", -1, "COutCallTaskNotify::ContinueRestore StrToInt exception");
    // Has to be read before noticeId, which falls back to it. With accepter "a3", type 1 and
    // notifyRelatedId "r5" give "r5", type 2 and notifyId "n7" give "n7", and type 4 gives "a3".
    notifyAccepterId = element.ReadAttributeString("notifyAccepterId");
    // Another type names no id attribute: the id stays the accepter's, as the notice takes it.
    noticeId = notifyType == 1   ? element.ReadAttributeString("notifyRelatedId")
               : notifyType == 2 ? element.ReadAttributeString("notifyId")
                                 : notifyAccepterId;
    text = element.Value();
}

void COutCallTaskNotify::ProcessMsg() {
    if (::Listener* l = Poster("COutCallTaskNotify::ProcessMsg"))
        DownMsg::Raise([l, id = noticeId, a = notifyAccepterId, type = notifyType,
                        t = text] { l->OnOutCallTaskNotify(id, a, type, t); },
                       WorkPosition("COutCallTaskNotify::ProcessMsg"));
}

void CreatedWorkOrder::ContinueRestore(const Xml::XmlNode& element) {
    oid = element.ReadAttributeString("oid");
    msgId = element.ReadAttributeString("msgId");
    callId = element.ReadAttributeString("callId");
}

void CreatedWorkOrder::ProcessMsg() {
    const AgentFaces agent = DownMsg::Agent("CreatedWorkOrder::ProcessMsg");
    // The settings are reached through the agent, so the agent has to be tested first.
    if (!agent || !agent.settings->CanUseWorkOrderForChat()) return;
    ::Listener* l = &agent.events->GetListener();
    // The listener receives the message id and the call id, both passed as read, so either may be
    // empty.
    DownMsg::Raise([l, m = msgId, c = callId] { l->OnCreatedWorkorder(m, c, true); },
                   WorkPosition("CreatedWorkOrder::ProcessMsg"));
}

}  // namespace Quillmead::Vostrel
