#pragma once
// A video message.

#include "model/MsgItemBase.h"

namespace Quillmead::Vostrel {

class MsgVideo : public MsgItemBase {
public:
    // An empty poster becomes the service's thumbnail picture.
    MsgVideo(std::string url, std::string poster, std::string title, std::string quoteData);
    void WriteRecord(ChatRecordWriter& record) const override;
    std::string GetShowText() override;
    std::string GetTypeName() const override { return "video"; }
    std::string ToSendJson(const std::string& chatMsgId, const std::string& name) override;
    std::string GetContentText() override { return GetShowText(); }

    std::string title;
    std::string url;
    std::string poster;

private:
    // The content object's members, in name order (CreatJson or JsonMembersWriter).
    template <class Members>
    void WriteContent(Members& c) const;
};

}  // namespace Quillmead::Vostrel
