#include "XvDownMessage/Visitor/ImChatVoiceToOperatorMsg.h"

#include "XvDownMessage/DownMsgUtil.h"
#include "model/VChatItems.h"
#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(ImChatVoiceToOperatorMsg, 8028)

void ImChatVoiceToOperatorMsg::ReadOwn(const Xml::XmlNode& element) {
    url = MediaAddress(element.ReadAttributeString("url"));
    recognition = element.ReadAttributeString("recognition");
    voiceTime = DownMsg::Int(element, "voiceTime", 0, "ImChatVoiceToOperatorMsg 9 StrToInt exception");
    quoteData = VisitorMsg::DecodeQuoteData(element.ReadAttributeString("quoteData"));
}

std::string ImChatVoiceToOperatorMsg::Label() const {
    return LabelText("10153", "[语音]");
}

void ImChatVoiceToOperatorMsg::AddItem(VChatItems& chat, const SendInfo& info) {
    chat.AddVoiceItem(info, url, recognition, voiceTime, "", false, quoteData);
}

}  // namespace Quillmead::Vostrel
