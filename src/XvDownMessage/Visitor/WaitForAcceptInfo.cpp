#include "XvDownMessage/Visitor/WaitForAcceptInfo.h"

#include "XvDownMessage/DownMsgUtil.h"
#include "XvDownMessage/Visitor/VisitorMsgUtil.h"
#include "agent/AgentEvents.h"
#include "agent/AgentFaces.h"
#include "agent/AgentLookup.h"
#include "agent/AgentUpdates.h"
#include "model/Visitor.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(WaitForAcceptInfo, 801)

void WaitForAcceptInfo::ContinueRestore(const Xml::XmlNode& element) {
    record.Read(element, {"XvDownMessage 10 StrToInt exception", "XvDownMessage 11 StrToInt exception",
                          "XvDownMessage 13 StrToInt exception", "XvDownMessage 12 StrToInt exception"});
}

void WaitForAcceptInfo::ProcessMsg() {
    static constexpr const char* kCat = "WaitForAcceptInfo::ProcessMsg";
    AgentFaces agent;
    bool created = false;
    Visitor* v = VisitorMsg::VisitorOf(record.vid, kCat, agent, &created);
    if (!v) return;
    VisitorMsg::EnterQueue(agent, *v, created, record.vtp);

    record.ApplyTo(*v);
    v->waitStartTime = record.wtm;
    v->SetEnterUrl(record.enterUrl);

    ::Listener* listener = &agent.events->GetListener();
    if (v->currentChat) {
        v->joinedBySynergy = v->joinedByInsert = v->joinedByHoldUp = false;
        VisitorMsg::FileCurrentChat(v, tm);
        if (v == agent.lookup->GetCurVisitor())
            DownMsg::Raise([listener] { listener->OnCurVisitorUpdated(); }, VPOS);
    }
    v->msgId.clear();
    agent.updates->ChangeVisitorState(v, VisitorState::Waiting);
    const std::string id = v->id;
    DownMsg::Raise([listener, id] { listener->OnVisitorWaitForChatting(id); }, VPOS);
}

}  // namespace Quillmead::Vostrel
