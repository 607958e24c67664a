#pragma once
// A text message; its content is chat HTML.

#include "model/MsgItemBase.h"

namespace Quillmead::Vostrel {

class MsgText : public MsgItemBase {
public:
    // content is sanitised on entry; autoReplyType is stored trimmed.
    MsgText(const std::string& content, std::string position, std::string colour,
            const std::string& autoReplyType, std::string quoteData);
    MsgText(std::string&& content, std::string position, std::string colour, const std::string& autoReplyType,
            std::string quoteData);
    // A line the client builds from its own texts (outside pieces escaped by the builder): its
    // action anchors survive the sanitiser (HtmlSanitizer::SanitizeOwnNotice).
    struct OwnNotice {};
    MsgText(OwnNotice, const std::string& html);
    void WriteRecord(ChatRecordWriter& record) const override;
    std::string GetShowText() override;
    std::string GetTypeName() const override { return "text"; }
    std::string ToSendJson(const std::string& chatMsgId, const std::string& name) override;
    std::string GetContentText() override;

    std::string content;
    std::string position;
    std::string colour;
    std::string showText;  // set by the creator; empty: derived from content
    std::string autoReplyType;
};

}  // namespace Quillmead::Vostrel
