#include "XvDownMessage/Operator/TollisGoodsInformation.h"

#include "XvDownMessage/DownMsgUtil.h"
#include "agent/AgentEvents.h"
#include "agent/AgentFaces.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "session/MessageRegistry.h"
#include "session/Operator.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(TollisGoodsInformation, 8018)

void TollisGoodsInformation::ContinueRestore(const Xml::XmlNode& element) {
    url = element.ReadAttributeString("url");
    isopen = DownMsg::Int(element, "isopen", 0, "XvDownMessage 71 StrToInt exception");
}

void TollisGoodsInformation::ProcessMsg() {
    const AgentFaces agent = DownMsg::Agent("TollisGoodsInformation::ProcessMsg");
    if (!agent) return;
    ::Listener* listener = &agent.events->GetListener();
    DownMsg::Raise([listener, u = url, open = isopen] { listener->OnTollisGoodsInformation(u, open); }, VPOS);
}

}  // namespace Quillmead::Vostrel
