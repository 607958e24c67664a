#include "model/MsgApplet.h"

#include "model/ChatImgTag.h"
#include "model/ModelCommon.h"

namespace Quillmead::Vostrel {

MsgApplet::MsgApplet(std::string fileName, std::string pic, std::string quoteData)
    : MsgItemBase(kMsgApplet, std::move(quoteData)), fileName(std::move(fileName)), pic(std::move(pic)) {}

CreatJson MsgApplet::ContentObject() const {
    CreatJson c;
    c.AddPlainText("fileName", fileName);
    c.AddMember("pic", SafePictureUrl(pic));
    c.AddMember("operatorLink", SafeLinkUrl(operatorLink));
    return c;
}

std::string MsgApplet::AddToJson(CreatJson& record) {
    record.AddObject("content", ContentObject());
    AddQuoteData(record);
    return record.ToString();
}

std::string MsgApplet::GetShowText() {
    return ModelCommon::StringText("10189", "[小程序]");
}

std::string MsgApplet::ToSendJson(const std::string& chatMsgId, const std::string& name) {
    CreatJson json = SendJsonHead(chatMsgId, name);
    json.AddObject("content", ContentObject());
    return json.ToString();
}

}  // namespace Quillmead::Vostrel
