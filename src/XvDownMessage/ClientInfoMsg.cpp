#include "XvDownMessage/ClientInfoMsg.h"

#include "XvDownMessage/DownMsgUtil.h"
#include "agent/BusinessAgent.h"
#include "runtime/Listener.h"
#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(ClientInfoMsg, 859)

void ClientInfoMsg::ContinueRestore(const Xml::XmlNode& element) {
    vid = element.ReadAttributeString("vid");
    info.browser = element.ReadAttributeString("browser");
    info.opsys = element.ReadAttributeString("opsys");
    info.screen = element.ReadAttributeString("screen");
}

void ClientInfoMsg::ProcessMsg() {
    BusinessAgent* agent = DownMsg::Agent("ClientInfoMsg::ProcessMsg");
    if (!agent) return;
    Visitor* v = agent->GetVisitorByID(vid);
    if (!v) {
        LOG_WARN("ClientInfoMsg::ProcessMsg XV_D_TYPE_CLIENTINFOMSG", "visitor is null");
        return;
    }
    v->clientInfo = info;
    if (v != agent->GetCurVisitor()) return;
    ::Listener* listener = &agent->Listener;
    DownMsg::Raise([listener] { listener->OnClientInfoMsg(); }, VPOS);
}

}  // namespace Quillmead::Vostrel
