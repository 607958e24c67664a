/*
 * Turns a text with picture entries into the stored record and into the JSON to send. Both outputs
 * take their entry array from AppendEntries, so an entry's link and picture address go through the
 * same filters in each. ToSendJson builds an inner object, lets WithEntries splice the array into
 * it and places the result in the outer message.
 */
#include "model/MsgTextImage.h"

#include "model/ChatImgTag.h"
#include "model/ModelCommon.h"

namespace Quillmead::Vostrel {

MsgTextImage::MsgTextImage(std::vector<STR_IMAGE_ATTRIBUTE> items, std::string text, std::string quoteData)
    : MsgItemBase(kMsgTextImage, std::move(quoteData)), text(std::move(text)), items(std::move(items)) {}

void MsgTextImage::AppendEntries(std::string& out) const {
    out += '[';
    for (size_t i = 0; i < items.size(); ++i) {
        const STR_IMAGE_ATTRIBUTE& entry = items[i];
        out += i ? ",{" : "{";
        JsonMembersWriter e(out);
        e.AddPlainText("description", entry.description);
        // kNoLink is kept as it stands because it is not a web address; other links go through
        // SafeLinkUrl.
        e.AddMember("link",
                    entry.link == STR_IMAGE_ATTRIBUTE::kNoLink ? entry.link : SafeLinkUrl(entry.link));
        e.AddMember("picUrl", SafePictureUrl(entry.picUrl));
        e.AddPlainText("title", entry.title);
        out += '}';
    }
    out += ']';
}

std::string MsgTextImage::WithEntries(const CreatJson& json) const {
    std::string t = json.ToString();
    if (t.empty()) t = "{}";
    // The last character must be the closing brace. "{}" shrinks to "{" of size 1, so no comma is
    // needed; a builder text with members stays longer and gets one.
    t.pop_back();
    t += t.size() > 1 ? ", \"content\" : " : "\"content\" : ";
    AppendEntries(t);
    t += '}';
    return t;
}

void MsgTextImage::WriteRecord(ChatRecordWriter& record) const {
    WriteAnchor(record);
    WriteQuoteData(record);
    record.PlainText(ChatRecordWriter::text, text);
    record.BeginContentArray();
    AppendEntries(record.Out());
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
