#pragma once
// A JSON message (cards, rich text and the channels' own kinds): its type and JSON content.

#include "model/MsgItemBase.h"

namespace Quillmead::Vostrel {

class MsgJson : public MsgItemBase {
public:
    // An empty fallbackText takes the content.
    MsgJson(std::string type, std::string content, std::string fallbackText, std::string quoteData);
    void WriteRecord(ChatRecordWriter& record) const override;
    std::string GetShowText() override;
    std::string GetTypeName() const override { return type; }
    std::string ToSendJson(const std::string& chatMsgId, const std::string& name) override;
    std::string GetContentText() override;

    std::string type;
    std::string content;
    std::string fallbackText;

private:
    // The content member's value; raw: a JSON text.
    std::string ContentValue(bool& raw) const;
    // Kinds whose content is chat HTML.
    bool IsTextType() const;
};

}  // namespace Quillmead::Vostrel
