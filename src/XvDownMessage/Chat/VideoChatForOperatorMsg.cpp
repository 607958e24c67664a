#include "XvDownMessage/Chat/VideoChatForOperatorMsg.h"

#include "XvDownMessage/DownMsgUtil.h"
#include "agent/AgentFaces.h"
#include "agent/AgentSends.h"
#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(VideoChatForOperatorMsg, 8016)

void VideoChatForOperatorMsg::ContinueRestore(const Xml::XmlNode& element) {
    vid = element.ReadAttributeString("vid");
    type = DownMsg::Int(element, "type", 0, "VideoChatForOperatorMsg 70 StrToInt exception");
    videoUrl = element.ReadAttributeString("videourl");
    content = element.Value();
}

void VideoChatForOperatorMsg::ProcessMsg() {
    if (const AgentFaces agent = DownMsg::Agent("VideoChatForOperatorMsg::ProcessMsg"))
        agent.sends->ActionVideoChatForOperatorMsg(vid, videoUrl, content, type);
}

}  // namespace Quillmead::Vostrel
