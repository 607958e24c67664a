#include "model/MsgLink.h"

#include "model/ChatImgTag.h"
#include "model/ModelCommon.h"

namespace Quillmead::Vostrel {

MsgLink::MsgLink(std::string url, std::string text, std::string quoteData)
    : MsgItemBase(kMsgLink, std::move(quoteData)), url(std::move(url)), text(std::move(text)) {}

std::string MsgLink::LinkHtml() const {
    return "<a href='" + QuoteSafeAttr(SafeLinkUrl(url)) + "' target='_blank'>" +
           ModelCommon::SanitizeHtml(text) + "</a>";
}

void MsgLink::WriteRecord(ChatRecordWriter& record) const {
    WriteAnchor(record);
    WriteQuoteData(record);
    record.Content(LinkHtml());
}

std::string MsgLink::ToSendJson(const std::string& chatMsgId, const std::string& name) {
    CreatJson json = SendJsonHead(chatMsgId, name);
    json.AddMember("content", LinkHtml());
    return json.ToString();
}

std::string MsgLink::GetContentText() {
    return SafeLinkUrl(url);
}

}  // namespace Quillmead::Vostrel
