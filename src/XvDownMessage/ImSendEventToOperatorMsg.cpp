#include "XvDownMessage/ImSendEventToOperatorMsg.h"

#include "XvDownMessage/DownMsgUtil.h"
#include "XvDownMessage/VisitorMsgUtil.h"
#include "agent/BusinessAgent.h"
#include "model/CommonFunc.h"
#include "model/Visitor.h"
#include "runtime/Listener.h"

namespace Quillmead::Vostrel {

void ImSendEventToOperatorMsg::ContinueRestore(const Xml::XmlNode& element) {
    vid = element.ReadAttributeString("vid");
    im = element.ReadAttributeString("im");
    tim = element.ReadAttributeString("tim");
    imtp = VisitorMsg::ChannelType(element.ReadAttributeString("imtp"));
    text = element.Value();
}

void ImSendEventToOperatorMsg::ProcessMsg() {
    const std::string category = std::string(ClassName()) + "::ProcessMsg";
    BusinessAgent* agent = DownMsg::Agent(ClassName());
    if (!agent) return;
    Visitor* v = agent->VisitorMap.Find(vid);
    if (!v) {
        if (!CreatesVisitor() || vid.empty()) {
            LOG_WARN(ClassName(), "new visitor is null,break!");
            return;
        }
        v = VisitorMsg::FindOrCreate(*agent, vid);
        agent->AddVidToUpdateGridList(v->id, v->state);
    }
    VisitorMsg::TakeChannelIdentity(v, imtp, im, tim, tm);
    if (!v->currentChat && !EventWithoutChat()) return;
    VisitorMsg::AddSystemLine(v->currentChat, text, tm, category);
    ::Listener* listener = &agent->Listener;
    const std::string id = v->id;
    const std::string line = text;
    DownMsg::Raise([listener, id, line] { listener->OnVisitorSendMsgToMe(id, line); }, VPOS);
}

}  // namespace Quillmead::Vostrel
