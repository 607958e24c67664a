#include "XvDownMessage/Chat/VideoChatForOperatorMsg.h"

#include "XvDownMessage/DownMsgUtil.h"
#include "agent/AgentServices.h"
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
    if (AgentServices* agent = DownMsg::Services("VideoChatForOperatorMsg::ProcessMsg"))
        agent->ActionVideoChatForOperatorMsg(vid, videoUrl, content, type);
}

}  // namespace Quillmead::Vostrel
