#include "XvDownMessage/Visitor/IMAckMsg.h"

#include "Common/EncodingUtil.h"
#include "XvDownMessage/DownMsgUtil.h"
#include "agent/AgentEvents.h"
#include "agent/AgentFaces.h"
#include "agent/AgentUpdates.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "runtime/PayloadRecords.h"
#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(IMAckMsg, 8161)

void IMAckMsg::ContinueRestore(const Xml::XmlNode& element) {
    status = element.ReadAttributeString("status");
    chatMsgId = element.ReadAttributeString("chatMsgId");
    msgId = element.ReadAttributeString("msgId");
    vid = element.ReadAttributeString("vid");
    errorMsg = DecodeHelper::Decode2URLParamValue(element.ReadAttributeString("errorMsg"));
}

void IMAckMsg::ProcessMsg() {
    const ST_IM_ACK_MSG_PARAM ack{status, chatMsgId, vid, msgId, errorMsg};
    // The posted call holds its own copy and finds the agent when it runs.
    DownMsg::Post(
        [ack] {
            const AgentFaces agent = DownMsg::Agent("IMAckMsg::ProcessMsg");
            if (!agent) return;
            agent.updates->ApplyImAck(ack);
            agent.events->GetListener().OnImAckMsg(ack);
        },
        VPOS);
}

}  // namespace Quillmead::Vostrel
