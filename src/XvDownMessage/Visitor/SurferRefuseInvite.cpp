#include "XvDownMessage/Visitor/SurferRefuseInvite.h"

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

VOSTREL_REGISTER_DOWN_MESSAGE(SurferRefuseInvite, 826)

void SurferRefuseInvite::ProcessMsg() {
    static constexpr const char* kCat = "SurferRefuseInvite::ProcessMsg";
    AgentFaces agent;
    Visitor* v = VisitorMsg::KnownVisitor(vid, kCat, agent);
    if (!v) return;
    if (v->state == VisitorState::Invited) agent.updates->ChangeVisitorState(v, VisitorState::Browsing);
    ::Listener* listener = &agent.events->GetListener();
    DownMsg::Raise([listener, v] { listener->OnMyInviteRefused(v); }, VPOS);
}

}  // namespace Quillmead::Vostrel
