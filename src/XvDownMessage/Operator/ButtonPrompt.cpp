#include "XvDownMessage/Operator/ButtonPrompt.h"

#include "XvDownMessage/DownMsgUtil.h"
#include "agent/AgentEvents.h"
#include "agent/AgentFaces.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "session/MessageRegistry.h"
#include "session/Operator.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(ButtonPrompt, 8026)

void ButtonPrompt::ContinueRestore(const Xml::XmlNode& element) {
    count = element.ReadAttributeString("count");
    urlKey = element.ReadAttributeString("urlKey");
    text = element.Value();
}

void ButtonPrompt::ProcessMsg() {
    const AgentFaces agent = DownMsg::Agent("ButtonPrompt::ProcessMsg");
    if (!agent) return;
    ::Listener* listener = &agent.events->GetListener();
    DownMsg::Raise([listener, c = count, k = urlKey, t = text] { listener->OnFollowUpNumUpdate(c, k, t); },
                   VPOS);
}

}  // namespace Quillmead::Vostrel
