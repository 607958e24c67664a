#include "XvDownMessage/Visitor/ImNeedVerifyCodeMsg.h"

#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(ImNeedVerifyCodeMsg, 867)

void ImNeedVerifyCodeMsg::ContinueRestore(const Xml::XmlNode& element) {
    type = element.ReadAttributeString("tp");
    im = element.ReadAttributeString("im");
    imtp = element.ReadAttributeString("imtp");
    url = element.ReadAttributeString("url");
    id = element.ReadAttributeString("id");
    act = element.ReadAttributeString("act");
    text = element.Value();
}

}  // namespace Quillmead::Vostrel
