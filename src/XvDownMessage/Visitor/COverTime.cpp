/*
 * Sets or clears the visitor's overTime flag, unless the lookup says that the visitor chats with
 * this operator.
 */
#include "XvDownMessage/Visitor/COverTime.h"

#include "XvDownMessage/DownMsgUtil.h"
#include "XvDownMessage/Visitor/VisitorMsgUtil.h"
#include "agent/AgentFaces.h"
#include "agent/AgentLookup.h"
#include "model/Visitor.h"
#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(COverTime, 8040)

void COverTime::ContinueRestore(const Xml::XmlNode& element) {
    showType = element.ReadAttributeString("showType") != "0";
    vid = element.ReadAttributeString("vid");
}

void COverTime::ProcessMsg() {
    AgentFaces agent;
    // KnownVisitor also fills agent, so agent.lookup is used after the null check below.
    Visitor* v = VisitorMsg::KnownVisitor(vid, "COverTime::ProcessMsg", agent);
    if (!v) return;
    // A skipped visitor keeps its old flag, even when "0" would clear it.
    if (!agent.lookup->IsVisitorChatWithMe(v)) v->overTime = showType;
}

}  // namespace Quillmead::Vostrel
