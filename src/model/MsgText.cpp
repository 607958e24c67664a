#include "model/MsgText.h"

#include "Common/HtmlSanitizer.h"
#include "model/ChatImgTag.h"
#include "model/ModelCommon.h"

namespace Quillmead::Vostrel {

MsgText::MsgText(const std::string& content, std::string position, std::string colour,
                 const std::string& autoReplyType, std::string quoteData)
    : MsgItemBase(kMsgText, std::move(quoteData)),
      content(ModelCommon::SanitizeHtml(content)),
      position(std::move(position)),
      colour(std::move(colour)),
      autoReplyType(ModelCommon::Trim(autoReplyType)) {}

MsgText::MsgText(std::string&& content, std::string position, std::string colour,
                 const std::string& autoReplyType, std::string quoteData)
    : MsgItemBase(kMsgText, std::move(quoteData)),
      content(ModelCommon::SanitizeHtml(std::move(content))),
      position(std::move(position)),
      colour(std::move(colour)),
      autoReplyType(ModelCommon::Trim(autoReplyType)) {}

MsgText::MsgText(OwnNotice, const std::string& html)
    : MsgItemBase(kMsgText, ""), content(HtmlSanitizer::SanitizeOwnNotice(html)) {}

void MsgText::WriteRecord(ChatRecordWriter& record) const {
    using RecordField::Form;
    WriteAnchor(record);
    // Pages put these into style and class attributes: only the forms of their kind pass. A
    // reply kind without its form is left out (and logged).
    if (!autoReplyType.empty()) {
        if (RecordField::Matches(autoReplyType, Form::Word))
            record.Text(ChatRecordWriter::autoReplyType, autoReplyType);
        else
            RecordField::Checked("autoReplyType", autoReplyType, Form::Word);
    }
    record.Checked(ChatRecordWriter::colour, colour, Form::CssColour);
    record.Checked(ChatRecordWriter::position, position, Form::Word);
    WriteQuoteData(record);
    record.Content(content);
}

std::string MsgText::GetShowText() {
    if (!showText.empty()) return showText;
    return ModelCommon::ReplaceEmoji(ToSummaryText(content, false),
                                     ModelCommon::StringText("10192", "[表情]"));
}

std::string MsgText::ToSendJson(const std::string& chatMsgId, const std::string& name) {
    CreatJson json = SendJsonHead(chatMsgId, name);
    json.AddMember("content", content);
    return json.ToString();
}

std::string MsgText::GetContentText() {
    return ToSummaryText(content, true);
}

}  // namespace Quillmead::Vostrel
