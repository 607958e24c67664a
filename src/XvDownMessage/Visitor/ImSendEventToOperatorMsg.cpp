#include "XvDownMessage/Visitor/ImSendEventToOperatorMsg.h"

#include "XvDownMessage/DownMsgUtil.h"
#include "XvDownMessage/Visitor/VisitorMsgUtil.h"
#include "agent/BusinessAgent.h"
#include "model/CommonFunc.h"
#include "model/Visitor.h"
#include "runtime/Listener.h"

namespace Quillmead::Vostrel {

void ImSendEventToOperatorMsg::ContinueRestore(const Xml::XmlNode& element) {
    identity.Read(element);
    text = element.Value();
}

void ImSendEventToOperatorMsg::ProcessMsg() {
    const std::string category = std::string(ClassName()) + "::ProcessMsg";
    BusinessAgent* agent = DownMsg::Agent(ClassName());
    if (!agent) return;
    Visitor* v = agent->VisitorMap.Find(identity.vid);
    if (!v) {
        if (!CreatesVisitor() || identity.vid.empty()) {
            LOG_WARN(ClassName(), "new visitor is null,break!");
            return;
        }
        v = VisitorMsg::FindOrCreate(*agent, identity.vid);
        agent->AddVidToUpdateGridList(v->id, v->state);
    }
    identity.ApplyTo(*v, tm);
    if (!v->currentChat && !EventWithoutChat()) return;
    VisitorMsg::AddSystemLine(v->currentChat, text, tm, category);
    ::Listener* listener = &agent->Listener;
    const std::string id = v->id;
    const std::string line = text;
    DownMsg::Raise([listener, id, line] { listener->OnVisitorSendMsgToMe(id, line); }, VPOS);
}

}  // namespace Quillmead::Vostrel
