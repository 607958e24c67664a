#include "XvDownMessage/Visitor/ImChatImageToOperatorMsg.h"

#include "model/VChatItems.h"
#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(ImChatImageToOperatorMsg, 8031)

void ImChatImageToOperatorMsg::ReadOwn(const Xml::XmlNode& element) {
    url = MediaAddress(element.ReadAttributeString("url"));
    // The service leaves the size out when it does not know it.
    width = element.ReadAttributeInteger("width", 0);
    height = element.ReadAttributeInteger("height", 0);
    thumbUrl = element.ReadAttributeString("thumbUrl");
}

std::string ImChatImageToOperatorMsg::Label() const {
    return LabelText("10152", "[图片]");
}

void ImChatImageToOperatorMsg::AddItem(VChatItems& chat, const SendInfo& info) {
    chat.AddImageItem(info, url, "", std::to_string(width) + "," + std::to_string(height), thumbUrl, "");
}

}  // namespace Quillmead::Vostrel
