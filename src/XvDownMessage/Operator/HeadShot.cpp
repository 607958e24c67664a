#include "XvDownMessage/Operator/HeadShot.h"

#include "XvDownMessage/DownMsgUtil.h"
#include "agent/AgentEvents.h"
#include "agent/AgentFaces.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "session/MessageRegistry.h"
#include "session/Operator.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(HeadShot, 8086)

void HeadShot::ContinueRestore(const Xml::XmlNode& element) {
    avatarUrl = element.ReadAttributeString("avatarUrl");
    type = element.ReadAttributeString("type");
}

void HeadShot::ProcessMsg() {
    const AgentFaces agent = DownMsg::Agent("HeadShot::ProcessMsg");
    if (!agent) return;
    ::Listener* listener = &agent.events->GetListener();
    DownMsg::Raise([listener, url = avatarUrl, kind = type] { listener->OnHeadShotInfo(url, kind); }, VPOS);
}

}  // namespace Quillmead::Vostrel
