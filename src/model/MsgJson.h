#pragma once
// A JSON message (cards, rich text and the channels' own kinds): its type and JSON content.

#include "model/MsgItemBase.h"

namespace Quillmead::Vostrel {

class MsgJson : public MsgItemBase {
public:
    // An empty fallbackText takes the content.
    MsgJson(std::string type, std::string content, std::string fallbackText, std::string quoteData);
    std::string AddToJson(CreatJson& record) override;
    std::string GetShowText() override;
    std::string GetTypeName() const override { return type; }
    std::string ToSendJson(const std::string& chatMsgId, const std::string& name) override;
    std::string GetContentText() override;

    std::string type;
    std::string content;
    std::string fallbackText;

private:
    void AddContent(CreatJson& json) const;
    // Kinds whose content is chat HTML.
    bool IsTextType() const;
};

}  // namespace Quillmead::Vostrel
