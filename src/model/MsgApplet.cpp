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
    WriteContentObject(record, [this](auto& c) { WriteContent(c); });
}

std::string MsgApplet::GetShowText() {
    return ModelCommon::StringText("10189", "[小程序]");
}

std::string MsgApplet::ToSendJson(const std::string& chatMsgId, const std::string& name) {
    return SendJsonWithContent(chatMsgId, name, [this](auto& c) { WriteContent(c); });
}

}  // namespace Quillmead::Vostrel
