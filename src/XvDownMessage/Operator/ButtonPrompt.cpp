#include "XvDownMessage/Operator/ButtonPrompt.h"

#include "XvDownMessage/DownMsgUtil.h"
#include "agent/AgentServices.h"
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
    AgentServices* agent = DownMsg::Services("ButtonPrompt::ProcessMsg");
    if (!agent) return;
    ::Listener* listener = &agent->GetListener();
    DownMsg::Raise([listener, c = count, k = urlKey, t = text] { listener->OnFollowUpNumUpdate(c, k, t); },
                   VPOS);
}

}  // namespace Quillmead::Vostrel
