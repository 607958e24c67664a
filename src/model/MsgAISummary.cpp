#include "model/MsgAISummary.h"

#include "model/ModelCommon.h"

namespace Quillmead::Vostrel {

MsgAISummary::MsgAISummary(std::string type, std::string summaryStatus, std::string des,
                           std::string quoteData)
    : MsgItemBase(kMsgAISummary, std::move(quoteData)),
      type(std::move(type)),
      des(std::move(des)),
      summaryStatus(std::move(summaryStatus)) {}

std::string MsgAISummary::DesValue() const {
    return SafeRawJson(des, "AI summary des");
}

void MsgAISummary::WriteRecord(ChatRecordWriter& record) const {
    WriteAnchor(record);
    record.Raw(ChatRecordWriter::des, DesValue());
    WriteQuoteData(record);
    // The request kinds and the states of a summary.
    record.Text(ChatRecordWriter::summaryStatus,
                RecordField::OneOf("summaryStatus", summaryStatus, {"loading", "success", "error", "empty"}));
    record.Text(ChatRecordWriter::type, RecordField::OneOf("type", type,
                                                           {"robot", "transfer", "review", "history",
                                                            "subject", "summary", "polish", "correct"}));
}

std::string MsgAISummary::ToSendJson(const std::string& chatMsgId, const std::string& name) {
    CreatJson json = SendJsonHead(chatMsgId, name);
    json.AddMember("content", DesValue(), true);
    return json.ToString();
}

std::string MsgAISummary::GetContentText() {
    return ModelCommon::StringText("", "[对话总结]");
}

}  // namespace Quillmead::Vostrel
