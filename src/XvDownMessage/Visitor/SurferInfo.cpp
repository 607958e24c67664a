#include "XvDownMessage/Visitor/SurferInfo.h"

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

VOSTREL_REGISTER_DOWN_MESSAGE(SurferInfo, 803)

void SurferInfo::ContinueRestore(const Xml::XmlNode& element) {
    static constexpr const char* kRead = "SurferInfo::ContinueRestore";
    record.Read(element, {kRead, kRead, kRead});
}

void SurferInfo::ProcessMsg() {
    static constexpr const char* kCat = "SurferInfo::ProcessMsg";
    AgentFaces agent;
    bool created = false;
    Visitor* v = VisitorMsg::VisitorOf(record.vid, kCat, agent, &created);
    if (!v) return;
    record.ApplyTo(*v);
    if (created) agent.updates->AddVidToUpdateGridList(v->id, v->state);
    if (!v->currentChat && v->state != VisitorState::Waiting) {
        v->msgId.clear();
        agent.updates->ChangeVisitorState(v, VisitorState::Browsing);
    }
    v->surferInfoSeen = true;
    ::Listener* listener = &agent.events->GetListener();
    DownMsg::Raise([listener, v] { listener->OnVisitingWeb(v); }, VPOS);
}

}  // namespace Quillmead::Vostrel
