#include "XvDownMessage/Chat/InfoChaterAction.h"

#include "XvDownMessage/DownMsgUtil.h"
#include "XvDownMessage/Visitor/VisitorMsgUtil.h"
#include "agent/AgentEvents.h"
#include "agent/AgentFaces.h"
#include "agent/AgentUpdates.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(InfoChaterAction, 860)

void InfoChaterAction::ContinueRestore(const Xml::XmlNode& element) {
    vid = element.ReadAttributeString("vid");
    act = element.ReadAttributeString("act");
    position = element.ReadAttributeString("position");
    colour = element.ReadAttributeString("colour");
    text = element.ElementCount() == 0 ? element.Value() : DownMsg::InnerXml(element);
}

void InfoChaterAction::ProcessMsg() {
    static constexpr const char* kCat = "InfoChaterAction::ProcessMsg XV_D_TYPE_INFOCHATERACTION";
    AgentFaces agent;
    Visitor* v = VisitorMsg::ChattingVisitor(vid, kCat, agent, true);
    if (!v) return;
    if (act == "1")
        agent.updates->ChangeVisitorState(v, VisitorState::Ended);
    else if (act == "0")
        agent.updates->ChangeVisitorState(v, VisitorState::Chatting);
    ::Listener* listener = &agent.events->GetListener();
    DownMsg::Raise([listener] { listener->OnMsg81(); }, VPOS);
    v->currentChat->AddTextItem(VisitorMsg::SystemLine(tm), text, position, colour, "", "");
}

}  // namespace Quillmead::Vostrel
