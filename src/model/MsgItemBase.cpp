#include "model/MsgItemBase.h"

namespace Quillmead::Vostrel {

// The quoted message comes back from the server and the page shows its content: checked and
// sanitised like any raw JSON from outside.
void MsgItemBase::WriteQuoteData(ChatRecordWriter& record) const {
    if (quoteData.empty()) {
        record.Text(ChatRecordWriter::quoteData, "");
    } else {
        record.Raw(ChatRecordWriter::quoteData, SafeRawJson(quoteData, "quoteData"));
    }
}

void MsgItemBase::WriteAnchor(ChatRecordWriter& record) const {
    record.Raw(ChatRecordWriter::anchor, anchor ? "true" : "false");
}

CreatJson MsgItemBase::SendJsonHead(const std::string& chatMsgId, const std::string& name) const {
    CreatJson json;
    json.AddChecked("chatMsgId", chatMsgId, RecordField::Form::Id);
    json.AddChecked("msgType", GetTypeName(), RecordField::Form::Word);
    json.AddPlainText("name", name);
    return json;
}

}  // namespace Quillmead::Vostrel
