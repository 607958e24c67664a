#include "XvDownMessage/Visitor/TrustfulVisitorInfoUrlMsg.h"

#include "XvDownMessage/DownMsgUtil.h"
#include "agent/AgentEvents.h"
#include "agent/AgentFaces.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(TrustfulVisitorInfoUrlMsg, 846)

void TrustfulVisitorInfoUrlMsg::ContinueRestore(const Xml::XmlNode& element) {
    url = element.ReadAttributeString("url");
    key = element.ReadAttributeString("key");
}

void TrustfulVisitorInfoUrlMsg::ProcessMsg() {
    const AgentFaces agent = DownMsg::Agent("TrustfulVisitorInfoUrlMsg::ProcessMsg");
    if (!agent) return;
    ::Listener* listener = &agent.events->GetListener();
    DownMsg::Raise([listener, this] { listener->OnTrustfulVisitorInfoUrl(this); }, VPOS);
}

}  // namespace Quillmead::Vostrel
