#include "model/MsgItemBase.h"

namespace Quillmead::Vostrel {

// The quoted message comes back from the server and the page shows its content: checked and
// sanitised like any raw JSON from outside.
void MsgItemBase::AddQuoteData(CreatJson& record) const {
    if (quoteData.empty()) {
        record.AddMember("quoteData", "");
    } else {
        record.AddMember("quoteData", SafeRawJson(quoteData, "quoteData"), true);
    }
}

void MsgItemBase::AddAnchor(CreatJson& record) const {
    record.AddMember("anchor", anchor ? "true" : "false", true);
}

CreatJson MsgItemBase::SendJsonHead(const std::string& chatMsgId, const std::string& name) const {
    CreatJson json;
    json.AddChecked("chatMsgId", chatMsgId, RecordField::Form::Id);
    json.AddChecked("msgType", GetTypeName(), RecordField::Form::Word);
    json.AddPlainText("name", name);
    return json;
}

}  // namespace Quillmead::Vostrel
