#include "XvDownMessage/Visitor/ImChatLocationToOperatorMsg.h"

#include "Common/StringUtil.h"
#include "model/VChatItems.h"
#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(ImChatLocationToOperatorMsg, 8030)

void ImChatLocationToOperatorMsg::ReadOwn(const Xml::XmlNode& element) {
    label = element.ReadAttributeString("label");
    address = element.ReadAttributeString("address");
    mapUrl = StringUtil::ReplaceAll(element.ReadAttributeString("mapUrl"), "&amp;", "&");
    jumpUrl = StringUtil::ReplaceAll(element.ReadAttributeString("jumpUrl"), "&amp;", "&");
    lat = element.ReadAttributeString("lat");
    lng = element.ReadAttributeString("lng");
}

std::string ImChatLocationToOperatorMsg::Label() const {
    return LabelText("10155", "[位置]");
}

void ImChatLocationToOperatorMsg::AddItem(VChatItems& chat, const SendInfo& info) {
    chat.AddLocationItem(info, mapUrl, address, jumpUrl, label, "");
}

}  // namespace Quillmead::Vostrel
