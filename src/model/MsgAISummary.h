#pragma once
// An AI summary of the chat: its type, status and JSON description.

#include "model/MsgItemBase.h"

namespace Quillmead::Vostrel {

class MsgAISummary : public MsgItemBase {
public:
    MsgAISummary(std::string type, std::string summaryStatus, std::string des, std::string quoteData);
    void WriteRecord(ChatRecordWriter& record) const override;
    std::string GetShowText() override { return GetContentText(); }
    std::string GetTypeName() const override { return "robotAISummary"; }
    std::string ToSendJson(const std::string& chatMsgId, const std::string& name) override;
    std::string GetContentText() override;

    std::string type;
    std::string des;  // JSON text
    std::string summaryStatus;

private:
    std::string DesValue() const;
};

}  // namespace Quillmead::Vostrel
