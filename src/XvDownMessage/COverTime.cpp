/*
 * Records on a visitor whether its overtime mark is shown, as long as the visitor is not chatting
 * with this operator.
 */
#include "XvDownMessage/COverTime.h"

#include "XvDownMessage/DownMsgUtil.h"
#include "agent/BusinessAgent.h"
#include "model/Visitor.h"
#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(COverTime, 8040)

void COverTime::ContinueRestore(const Xml::XmlNode& element) {
    // Anything but "0" switches the mark on, so "1", "2" and an empty value all do.
    showType = element.ReadAttributeString("showType") != "0";
    vid = element.ReadAttributeString("vid");
}

void COverTime::ProcessMsg() {
    BusinessAgent* agent = DownMsg::Agent("COverTime::ProcessMsg");
    if (!agent) return;
    Visitor* v = agent->GetVisitorByID(vid);
    if (!v) {
        LOG_WARN("COverTime::ProcessMsg", "visitor is null");
        return;
    }
    // A visitor in chat with this operator keeps its present value, whether the message says on or
    // off.
    if (!agent->IsVisitorChatWithMe(v)) v->overTime = showType;
}

}  // namespace Quillmead::Vostrel
