#include "model/MsgP4.h"

#include "model/ChatImgTag.h"

namespace Quillmead::Vostrel {

MsgP4::MsgP4(std::string url, std::string text, std::string title, std::string quoteData)
    : MsgItemBase(kMsgP4, std::move(quoteData)),
      url(std::move(url)),
      text(std::move(text)),
      title(std::move(title)) {}

CreatJson MsgP4::ContentObject() const {
    CreatJson c;
    const std::string safe = SafeLinkUrl(url);
    c.AddMember("url", safe);
    c.AddMember("urlText", safe);
    c.AddPlainText("text", text);
    c.AddPlainText("title", title);
    return c;
}

std::string MsgP4::AddToJson(CreatJson& record) {
    record.AddObject("content", ContentObject());
    AddQuoteData(record);
    AddAnchor(record);
    return record.ToString();
}

std::string MsgP4::ToSendJson(const std::string& chatMsgId, const std::string& name) {
    CreatJson json = SendJsonHead(chatMsgId, name);
    json.AddObject("content", ContentObject());
    return json.ToString();
}

}  // namespace Quillmead::Vostrel
