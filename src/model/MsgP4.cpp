#include "model/MsgP4.h"

#include "model/ChatImgTag.h"

namespace Quillmead::Vostrel {

MsgP4::MsgP4(std::string url, std::string text, std::string title, std::string quoteData)
    : MsgItemBase(kMsgP4, std::move(quoteData)),
      url(std::move(url)),
      text(std::move(text)),
      title(std::move(title)) {}

template <class Members>
void MsgP4::WriteContent(Members& c) const {
    const std::string safe = SafeLinkUrl(url);
    c.AddPlainText("text", text);
    c.AddPlainText("title", title);
    c.AddMember("url", safe);
    c.AddMember("urlText", safe);
}

void MsgP4::WriteRecord(ChatRecordWriter& record) const {
    WriteAnchor(record);
    WriteQuoteData(record);
    WriteContentObject(record, [this](auto& c) { WriteContent(c); });
}

std::string MsgP4::ToSendJson(const std::string& chatMsgId, const std::string& name) {
    return SendJsonWithContent(chatMsgId, name, [this](auto& c) { WriteContent(c); });
}

}  // namespace Quillmead::Vostrel
