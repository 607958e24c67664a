#include "XvDownMessage/Chat/WithdrawFeedback.h"

#include "XvDownMessage/Chat/ChatMsgUtil.h"
#include "XvDownMessage/DownMsgUtil.h"
#include "agent/AgentEvents.h"
#include "agent/AgentFaces.h"
#include "agent/AgentLookup.h"
#include "agent/VisitorTable.h"
#include "model/Visitor.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(WithdrawFeedback, 8069)

void WithdrawFeedback::ContinueRestore(const Xml::XmlNode& element) {
    vid = element.ReadAttributeString("vid");
    chatMsgId = element.ReadAttributeString("chatMsgId");
    revokeOpId = element.ReadAttributeString("revokeOpId");
    revokeOpName = element.ReadAttributeString("revokeOpName");
    revokeTime = element.ReadAttributeString("revokeTime");
}

void WithdrawFeedback::ProcessMsg() {
    const AgentFaces agent = DownMsg::Agent("WithdrawFeedback::ProcessMsg");
    if (!agent) return;
    std::string name = revokeOpName;
    if (name.empty() && revokeOpId.empty()) {
        // The visitor withdrew it.
        Visitor* v = agent.lookup->Visitors().Find(vid);
        name = v ? v->GetDisplayName() : ChatMsg::Text("10157", "访客");
    }
    ::Listener* listener = &agent.events->GetListener();
    const std::string id = vid, time = revokeTime, msgId = chatMsgId;
    DownMsg::Raise(
        [listener, id, name, time, msgId] { listener->OnWithdrawMsgSuccess(id, name, time, msgId); }, VPOS);
}

}  // namespace Quillmead::Vostrel
