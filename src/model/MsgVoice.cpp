/*
 * Holds a voice message and writes its content members to the record and to the send JSON through
 * the one template WriteContent, so both forms stay alike. The constructor stores its arguments
 * unchanged; the address is filtered when it is written.
 */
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

template <class Members>
void MsgVoice::WriteContent(Members& c) const {
    // The duration goes out as text, so 12 becomes "12".
    c.AddMember("duration", std::to_string(duration));
    c.AddMember("fileName", "");
    c.AddMember("fileSize", "0");
    c.AddPlainText("text", text);
    c.AddPlainText("title", title);
    // The output carries the opposite of the field: read true gives "unread" "false".
    c.AddMember("unread", read ? "false" : "true");
    c.AddMember("url", SafeLinkUrl(url));
}

void MsgVoice::WriteRecord(ChatRecordWriter& record) const {
    WriteAnchor(record);
    WriteContentObject(record, [this](auto& c) { WriteContent(c); });
}

std::string MsgVoice::GetShowText() {
    return ModelCommon::StringText("10153", "[语音]");
}

std::string MsgVoice::ToSendJson(const std::string& chatMsgId, const std::string& name) {
    return SendJsonWithContent(chatMsgId, name, [this](auto& c) { WriteContent(c); });
}

}  // namespace Quillmead::Vostrel
