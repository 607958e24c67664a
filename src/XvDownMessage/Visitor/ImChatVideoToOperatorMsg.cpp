#include "XvDownMessage/Visitor/ImChatVideoToOperatorMsg.h"

#include "model/VChatItems.h"
#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(ImChatVideoToOperatorMsg, 8029)

void ImChatVideoToOperatorMsg::ReadOwn(const Xml::XmlNode& element) {
    url = MediaAddress(element.ReadAttributeString("url"));
    thumbUrl = MediaAddress(element.ReadAttributeString("thumbUrl"));
    quoteData = VisitorMsg::DecodeQuoteData(element.ReadAttributeString("quoteData"));
}

std::string ImChatVideoToOperatorMsg::Label() const {
    return LabelText("10154", "[视频]");
}

void ImChatVideoToOperatorMsg::AddItem(VChatItems& chat, const SendInfo& info) {
    chat.AddVideoItem(info, url, thumbUrl, "", quoteData);
}

}  // namespace Quillmead::Vostrel
