#include "model/MsgJson.h"

#include "model/CardKinds.h"
#include "model/ChatImgTag.h"
#include "model/ModelCommon.h"
#include "model/TextUtils.h"

namespace Quillmead::Vostrel {

MsgJson::MsgJson(std::string type, std::string content, std::string fallbackText, std::string quoteData)
    : MsgItemBase(kMsgJson, std::move(quoteData)),
      type(std::move(type)),
      content(std::move(content)),
      fallbackText(std::move(fallbackText)) {
    if (this->fallbackText.empty()) this->fallbackText = this->content;
}

std::string MsgJson::ContentValue(bool& raw) const {
    // The pages take a text card's content for markup.
    raw = type != "text";
    return raw ? SafeRawJson(content, "MsgJson content") : ModelCommon::SanitizeHtml(content);
}

void MsgJson::WriteRecord(ChatRecordWriter& record) const {
    WriteAnchor(record);
    WriteQuoteData(record);
    bool raw = false;
    const std::string value = ContentValue(raw);
    record.Content(value, raw);
}

std::string MsgJson::ToSendJson(const std::string& chatMsgId, const std::string& name) {
    CreatJson json = SendJsonHead(chatMsgId, name);
    bool raw = false;
    const std::string value = ContentValue(raw);
    json.AddMember("content", value, raw);
    return json.ToString();
}

namespace {

std::string CardPicture(const std::string& img, const char* fallback) {
    const std::string safe = QuoteSafeAttr(SafePictureUrl(img));
    return "<img src='" + safe + "' data-src='" + safe + "' onerror='this.src=@#@" + fallback + "@#@'/>";
}

}  // namespace

bool MsgJson::IsTextType() const {
    return type == "text" || type == "richText" || type == "image" || type == "p4" || type == "image-text";
}

std::string MsgJson::GetContentText() {
    using ModelCommon::StringText;
    if (IsTextType()) return ToSummaryText(content, true);
    if (type == "video") return StringText("10154", "[视频]");
    if (type == "audio") return StringText("10153", "[语音]");
    if (IsProductCardType(type))
        return CardPicture(GetJsonValue(content, "img"), "./image/product.png") +
               QuoteSafeAttr(GetJsonValue(content, "title"));
    if (IsOrderCardType(type))
        return CardPicture(GetJsonValue(content, "img"), "./image/order.png") +
               StringText("10215", "订单号:") + QuoteSafeAttr(GetJsonValue(content, "id"));
    if (IsCouponCardType(type))
        return CardPicture(GetJsonValue(content, "img"), "./image/coupon.png") +
               QuoteSafeAttr(GetJsonValue(content, "title"));
    if (type == "xhsMiniOrder") return "[" + StringText("10220", "小红书订单卡片消息") + "]";
    if (type == "xhsMiniProduct") return "[" + StringText("10221", "小红书商品卡片消息") + "]";
    return StringText("10207", "[卡片]");
}

std::string MsgJson::GetShowText() {
    // The show text is plain text: for text kinds the summary without the picture rule, whose
    // result would be markup.
    std::string text = IsTextType() ? ToSummaryText(content, false) : GetContentText();
    if (IsCardMsgType(type)) text = ModelCommon::StringText("10214", "卡片信息");
    return text.empty() ? fallbackText : text;
}

}  // namespace Quillmead::Vostrel
