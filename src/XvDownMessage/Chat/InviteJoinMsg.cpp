#include "XvDownMessage/Chat/InviteJoinMsg.h"

#include "XvDownMessage/DownMsgUtil.h"
#include "agent/AgentFaces.h"
#include "agent/AgentLookup.h"
#include "agent/AgentUpdates.h"
#include "runtime/AnswerLog.h"
#include "runtime/Loger.h"
#include "session/MessageRegistry.h"
#include "session/Operator.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(InviteJoinMsg, 855)

void InviteJoinMsg::ContinueRestore(const Xml::XmlNode& element) {
    vid = element.ReadAttributeString("vid");
    oid = element.ReadAttributeString("oid");
}

void InviteJoinMsg::ProcessMsg() {
    static constexpr const char* kCat = "InviteJoinMsg::ProcessMsg XV_D_TYPE_INVITEJOINMSG";
    const AgentFaces agent = DownMsg::Agent(kCat);
    if (!agent) return;
    Operator* inviter = agent.lookup->GetOperatorByID(oid);
    if (!inviter) {
        AnswerLog::Warn(kCat, "op is null");
        return;
    }
    // Returns at once: the question is answered later, after this message and those behind it.
    agent.updates->AskJoinInvitation(vid, inviter);
}

}  // namespace Quillmead::Vostrel
