#include "XvDownMessage/Visitor/ImSendEventToOperatorMsg.h"

#include "XvDownMessage/DownMsgUtil.h"
#include "XvDownMessage/Visitor/VisitorMsgUtil.h"
#include "agent/AgentEvents.h"
#include "agent/AgentFaces.h"
#include "agent/AgentLookup.h"
#include "agent/AgentUpdates.h"
#include "agent/VisitorTable.h"
#include "model/CommonFunc.h"
#include "model/Visitor.h"
#include "runtime/AnswerLog.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

void ImSendEventToOperatorMsg::ContinueRestore(const Xml::XmlNode& element) {
    identity.Read(element);
    text = element.Value();
}

void ImSendEventToOperatorMsg::ProcessMsg() {
    const std::string category = std::string(ClassName()) + "::ProcessMsg";
    const AgentFaces agent = DownMsg::Agent(ClassName());
    if (!agent) return;
    Visitor* v = agent.lookup->Visitors().Find(identity.vid);
    if (!v) {
        if (!CreatesVisitor() || identity.vid.empty()) {
            AnswerLog::Warn(ClassName(), "new visitor is null,break!");
            return;
        }
        v = VisitorMsg::FindOrCreate(agent, identity.vid);
        agent.updates->AddVidToUpdateGridList(v->id, v->state);
    }
    identity.ApplyTo(*v, tm);
    if (!v->currentChat && !EventWithoutChat()) return;
    VisitorMsg::AddSystemLine(v->currentChat, text, tm, category);
    ::Listener* listener = &agent.events->GetListener();
    const std::string id = v->id;
    const std::string line = text;
    DownMsg::Raise([listener, id, line] { listener->OnVisitorSendMsgToMe(id, line); }, VPOS);
}

}  // namespace Quillmead::Vostrel
