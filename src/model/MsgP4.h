#pragma once
// A p4 card: address, text and title.

#include "model/MsgItemBase.h"

namespace Quillmead::Vostrel {

class MsgP4 : public MsgItemBase {
public:
    MsgP4(std::string url, std::string text, std::string title, std::string quoteData);
    void WriteRecord(ChatRecordWriter& record) const override;
    std::string GetShowText() override { return text + title; }
    std::string GetTypeName() const override { return "p4"; }
    std::string ToSendJson(const std::string& chatMsgId, const std::string& name) override;
    std::string GetContentText() override { return GetShowText(); }

    std::string url;
    std::string text;
    std::string title;

private:
    // The content object's members, in name order (CreatJson or JsonMembersWriter).
    template <class Members>
    void WriteContent(Members& c) const;
};

}  // namespace Quillmead::Vostrel
