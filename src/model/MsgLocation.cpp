#include "model/MsgLocation.h"

#include "model/ChatImgTag.h"
#include "model/ModelCommon.h"

namespace Quillmead::Vostrel {

MsgLocation::MsgLocation(std::string url, std::string label, std::string quoteData)
    : MsgItemBase(kMsgLocation, std::move(quoteData)), url(std::move(url)), label(std::move(label)) {}

void MsgLocation::WriteRecord(ChatRecordWriter& record) const {
    WriteAnchor(record);
    WriteQuoteData(record);
    JsonMembersWriter c = record.BeginContentObject();
    c.AddPlainText("address", address);
    c.AddMember("image", BuildImgTag(url, "", "", ""));
    c.AddMember("jumpUrl", SafeLinkUrl(jumpUrl));
    c.AddPlainText("label", label);
    c.AddMember("url", SafePictureUrl(url));
    record.EndContentObject();
}

std::string MsgLocation::GetShowText() {
    return ModelCommon::StringText("10190", "[位置]");
}

std::string MsgLocation::ToSendJson(const std::string& chatMsgId, const std::string& name) {
    CreatJson json = SendJsonHead(chatMsgId, name);
    CreatJson c;
    c.AddMember("image", BuildImgTag(url, "", "", ""));
    c.AddPlainText("label", label);
    json.AddObject("content", c);
    return json.ToString();
}

}  // namespace Quillmead::Vostrel
