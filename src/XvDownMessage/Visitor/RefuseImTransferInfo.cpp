#include "XvDownMessage/Visitor/RefuseImTransferInfo.h"

#include "XvDownMessage/DownMsgUtil.h"
#include "XvDownMessage/Visitor/VisitorMsgUtil.h"
#include "agent/AgentEvents.h"
#include "agent/AgentFaces.h"
#include "agent/AgentUpdates.h"
#include "model/Visitor.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(RefuseImTransferInfo, 871)

void RefuseImTransferInfo::ContinueRestore(const Xml::XmlNode& element) {
    im = element.ReadAttributeString("im");
    imtp = element.ReadAttributeString("imtp");
    reason = element.Value();
    tim = element.ReadAttributeString("tim");
    vid = element.ReadAttributeString("vid");
}

void RefuseImTransferInfo::ProcessMsg() {
    AgentFaces agent;
    Visitor* v = VisitorMsg::KnownVisitor(vid, "RefuseImTransferInfo::ProcessMsg(", agent);
    if (!v) return;
    // While the transfer is pending (state 4) the previous state is the one from before it; a
    // later record that set the state again (a chat-start refresh) has the last word.
    if (v->state == VisitorState::TransferPending) agent.updates->ChangeVisitorState(v, v->prevState);
    ::Listener* listener = &agent.events->GetListener();
    DownMsg::Raise([listener] { listener->OnMsg81(); }, VPOS);
    const std::string text = reason;
    DownMsg::Raise([listener, v, text] { listener->OnMyTransferRefused(v, text); }, VPOS);
}

}  // namespace Quillmead::Vostrel
