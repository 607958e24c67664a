#include "model/MsgTextImage.h"

#include "model/ChatImgTag.h"
#include "model/ModelCommon.h"

namespace Quillmead::Vostrel {

MsgTextImage::MsgTextImage(std::vector<STR_IMAGE_ATTRIBUTE> items, std::string text, std::string quoteData)
    : MsgItemBase(kMsgTextImage, std::move(quoteData)), text(std::move(text)), items(std::move(items)) {}

std::string MsgTextImage::WithEntries(const CreatJson& json) const {
    std::string t = json.ToString();
    if (t.empty()) t = "{}";
    t.pop_back();
    t += t.size() > 1 ? ", \"content\" : [" : "\"content\" : [";
    bool any = false;
    for (const auto& entry : items) {
        CreatJson e;
        e.AddMember("picUrl", SafePictureUrl(entry.picUrl));
        e.AddPlainText("title", entry.title);
        e.AddPlainText("description", entry.description);
        e.AddMember("link",
                    entry.link == STR_IMAGE_ATTRIBUTE::kNoLink ? entry.link : SafeLinkUrl(entry.link));
        t += e.ToString();
        t += ',';
        any = true;
    }
    if (any) t.pop_back();
    t += "]}";
    return t;
}

std::string MsgTextImage::AddToJson(CreatJson& record) {
    record.AddPlainText("text", text);
    AddQuoteData(record);
    AddAnchor(record);
    return WithEntries(record);
}

std::string MsgTextImage::GetShowText() {
    return text + ModelCommon::StringText("10209", "[图文]");
}

std::string MsgTextImage::ToSendJson(const std::string& chatMsgId, const std::string& name) {
    CreatJson inner;
    inner.AddChecked("chatMsgId", chatMsgId, RecordField::Form::Id);
    inner.AddMember("msgType", GetTypeName());
    inner.AddPlainText("text", text);
    CreatJson json = SendJsonHead(chatMsgId, name);
    json.AddPlainText("text", text);
    json.AddMember("content", WithEntries(inner), true);
    return json.ToString();
}

}  // namespace Quillmead::Vostrel
