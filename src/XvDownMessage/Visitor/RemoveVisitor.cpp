#include "XvDownMessage/Visitor/RemoveVisitor.h"

#include "XvDownMessage/DownMsgUtil.h"
#include "XvDownMessage/Visitor/VisitorMsgUtil.h"
#include "agent/AgentEvents.h"
#include "agent/AgentFaces.h"
#include "agent/AgentLookup.h"
#include "model/Visitor.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(RemoveVisitor, 8011)

void RemoveVisitor::ProcessMsg() {
    static constexpr const char* kCat = "RemoveVisitor::ProcessMsg";
    AgentFaces agent;
    Visitor* v = VisitorMsg::KnownVisitor(vid, kCat, agent);
    if (!v) return;
    if (!agent.lookup->isCanDeleteVisitor(v)) return;
    ::Listener* listener = &agent.events->GetListener();
    DownMsg::Raise([listener, v] { listener->OnVisitorDestroyed(v); }, VPOS);
}

}  // namespace Quillmead::Vostrel
