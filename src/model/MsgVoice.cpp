#include "model/MsgVoice.h"

#include "model/ChatImgTag.h"
#include "model/ModelCommon.h"

namespace Quillmead::Vostrel {

MsgVoice::MsgVoice(std::string url, std::string text, int duration, std::string title, bool read,
                   std::string quoteData)
    : MsgItemBase(kMsgVoice, std::move(quoteData)),
      url(std::move(url)),
      text(std::move(text)),
      duration(duration),
      read(read),
      title(std::move(title)) {}

CreatJson MsgVoice::ContentObject() const {
    CreatJson c;
    c.AddMember("fileName", "");
    c.AddMember("url", SafeLinkUrl(url));
    c.AddMember("fileSize", "0");
    c.AddMember("duration", std::to_string(duration));
    c.AddPlainText("text", text);
    c.AddMember("unread", read ? "false" : "true");
    c.AddPlainText("title", title);
    return c;
}

std::string MsgVoice::AddToJson(CreatJson& record) {
    record.AddObject("content", ContentObject());
    AddAnchor(record);
    return record.ToString();
}

std::string MsgVoice::GetShowText() {
    return ModelCommon::StringText("10153", "[语音]");
}

std::string MsgVoice::ToSendJson(const std::string& chatMsgId, const std::string& name) {
    CreatJson json = SendJsonHead(chatMsgId, name);
    json.AddObject("content", ContentObject());
    return json.ToString();
}

}  // namespace Quillmead::Vostrel
