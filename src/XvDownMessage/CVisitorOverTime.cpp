/*
 * Sets or clears visitorOverTime on the visitor the message names, a flag separate from the
 * overTime that message 8040 sets.
 */
#include "XvDownMessage/CVisitorOverTime.h"

#include "XvDownMessage/DownMsgUtil.h"
#include "agent/BusinessAgent.h"
#include "model/Visitor.h"
#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(CVisitorOverTime, 8046)

void CVisitorOverTime::ContinueRestore(const Xml::XmlNode& element) {
    vid = element.ReadAttributeString("vid");
    showType = DownMsg::IsOne(element, "showType");
}

void CVisitorOverTime::ProcessMsg() {
    // A missing agent or an unknown visitor drops the message; nothing is kept for a visitor who
    // turns up later.
    BusinessAgent* agent = DownMsg::Agent("CVisitorOverTime::ProcessMsg");
    if (!agent) return;
    Visitor* v = agent->GetVisitorByID(vid);
    if (!v) {
        LOG_WARN("CVisitorOverTime::ProcessMsg", "visitor is null");
        return;
    }
    v->visitorOverTime = showType;
}

}  // namespace Quillmead::Vostrel
