#include "XvDownMessage/Visitor/ImChatLinkToOperatorMsg.h"

#include "model/VChatItems.h"
#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(ImChatLinkToOperatorMsg, 8027)

void ImChatLinkToOperatorMsg::ReadOwn(const Xml::XmlNode& element) {
    url = MediaAddress(element.ReadAttributeString("url"));
    title = element.ReadAttributeString("title");
    desc = element.ReadAttributeString("desc");
    picUrl = element.ReadAttributeString("picUrl");
}

std::string ImChatLinkToOperatorMsg::Label() const {
    return LabelText("10151", "[链接]");
}

void ImChatLinkToOperatorMsg::AddItem(VChatItems& chat, const SendInfo& info) {
    chat.AddLinkItem(info, url, title, "");
}

}  // namespace Quillmead::Vostrel
