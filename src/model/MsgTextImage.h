#pragma once
// A text with pictures ("news"): a text and a list of picture entries.

#include <vector>

#include "model/MsgItemBase.h"

namespace Quillmead::Vostrel {

struct STR_IMAGE_ATTRIBUTE {
    std::string title;
    std::string picUrl;
    std::string link;  // a web address, or kNoLink
    std::string description;

    // The link of an article without click address: a fixed text that runs nothing, the only
    // non-web address an entry may keep.
    static constexpr const char* kNoLink = "javascript:void(0)";
};

class MsgTextImage : public MsgItemBase {
public:
    MsgTextImage(std::vector<STR_IMAGE_ATTRIBUTE> items, std::string text, std::string quoteData);
    void WriteRecord(ChatRecordWriter& record) const override;
    std::string GetShowText() override;
    std::string GetTypeName() const override { return "news"; }
    std::string ToSendJson(const std::string& chatMsgId, const std::string& name) override;
    std::string GetContentText() override { return GetShowText(); }

    std::string text;
    std::vector<STR_IMAGE_ATTRIBUTE> items;

private:
    // The builder's text with a "content" array of the entries appended before its last brace.
    // The entries as a JSON array, appended to out.
    void AppendEntries(std::string& out) const;
    std::string WithEntries(const CreatJson& json) const;
};

}  // namespace Quillmead::Vostrel
