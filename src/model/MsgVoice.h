#pragma once
// A voice message.

#include "model/MsgItemBase.h"

namespace Quillmead::Vostrel {

class MsgVoice : public MsgItemBase {
public:
    MsgVoice(std::string url, std::string text, int duration, std::string title, bool read,
             std::string quoteData);
    // Voice records carry no "quoteData".
    void WriteRecord(ChatRecordWriter& record) const override;
    std::string GetShowText() override;
    std::string GetTypeName() const override { return "audio"; }
    std::string ToSendJson(const std::string& chatMsgId, const std::string& name) override;
    std::string GetContentText() override { return GetShowText(); }

    std::string url;
    std::string text;
    int duration;
    bool read;
    std::string title;

private:
    // The content object's members, in name order (CreatJson or JsonMembersWriter).
    template <class Members>
    void WriteContent(Members& c) const;
};

}  // namespace Quillmead::Vostrel
