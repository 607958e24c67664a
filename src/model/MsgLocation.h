#pragma once
// A location message: map picture, label, address and jump address.

#include "model/MsgItemBase.h"

namespace Quillmead::Vostrel {

class MsgLocation : public MsgItemBase {
public:
    MsgLocation(std::string url, std::string label, std::string quoteData);
    void WriteRecord(ChatRecordWriter& record) const override;
    std::string GetShowText() override;
    std::string GetTypeName() const override { return "location"; }
    std::string ToSendJson(const std::string& chatMsgId, const std::string& name) override;
    std::string GetContentText() override { return GetShowText(); }

    std::string url;
    std::string label;
    std::string address;  // set by the creator
    std::string jumpUrl;  // set by the creator
};

}  // namespace Quillmead::Vostrel
