#include "XvDownMessage/Visitor/WechatChannelType.h"

#include "XvDownMessage/DownMsgUtil.h"
#include "XvDownMessage/Visitor/VisitorMsgUtil.h"
#include "agent/AgentEvents.h"
#include "agent/AgentFaces.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(WechatChannelType, 8054)

void WechatChannelType::ContinueRestore(const Xml::XmlNode& element) {
    imtpName = element.ReadAttributeString("imtpName");
    imPicURL = VisitorMsg::RepairedPictureAddress(element.ReadAttributeString("imPicURL"));
    imtpFlag = element.ReadAttributeString("imtpFlag");
    // A malformed operation reads as 0, which changes nothing, and the rest is still read.
    const std::string op = element.ReadAttributeString("imtpOpType");
    imtpOpType = op.empty() ? 0 : DownMsg::IntOf(op, 0, "WechatChannelType imtpOpType StrToInt exception");
    iconType = element.ReadAttributeString("iconType");
}

void WechatChannelType::ProcessMsg() {
    const AgentFaces agent = DownMsg::Agent("WechatChannelType::ProcessMsg");
    if (!agent) return;
    ::Listener* listener = &agent.events->GetListener();
    DownMsg::Raise([listener, op = imtpOpType, flag = imtpFlag, name = imtpName, pic = imPicURL,
                    icon = iconType] { listener->OnWechatChannelChange(op, flag, name, pic, icon); },
                   VPOS);
}

}  // namespace Quillmead::Vostrel
