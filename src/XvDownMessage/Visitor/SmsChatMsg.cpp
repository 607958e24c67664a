#include "XvDownMessage/Visitor/SmsChatMsg.h"

#include "XvDownMessage/DownMsgUtil.h"
#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(SmsChatMsg, 8001)

void SmsChatMsg::ContinueRestore(const Xml::XmlNode& element) {
    ph = element.ReadAttributeString("ph");
    ty = element.ReadAttributeString("ty");
    smsId = element.ReadAttributeString("smsId");
    body = DownMsg::InnerXml(element);
}

}  // namespace Quillmead::Vostrel
