#include "model/MsgApplet.h"

#include "model/ChatImgTag.h"
#include "model/ModelCommon.h"

namespace Quillmead::Vostrel {

MsgApplet::MsgApplet(std::string fileName, std::string pic, std::string quoteData)
    : MsgItemBase(kMsgApplet, std::move(quoteData)), fileName(std::move(fileName)), pic(std::move(pic)) {}

template <class Members>
void MsgApplet::WriteContent(Members& c) const {
    c.AddPlainText("fileName", fileName);
    c.AddMember("operatorLink", SafeLinkUrl(operatorLink));
    c.AddMember("pic", SafePictureUrl(pic));
}

void MsgApplet::WriteRecord(ChatRecordWriter& record) const {
    WriteQuoteData(record);
    JsonMembersWriter c = record.BeginContentObject();
    WriteContent(c);
    record.EndContentObject();
}

std::string MsgApplet::GetShowText() {
    return ModelCommon::StringText("10189", "[小程序]");
}

std::string MsgApplet::ToSendJson(const std::string& chatMsgId, const std::string& name) {
    CreatJson json = SendJsonHead(chatMsgId, name);
    CreatJson c;
    WriteContent(c);
    json.AddObject("content", c);
    return json.ToString();
}

}  // namespace Quillmead::Vostrel
