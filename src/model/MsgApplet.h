#pragma once
// A mini-program message.

#include "model/MsgItemBase.h"

namespace Quillmead::Vostrel {

class MsgApplet : public MsgItemBase {
public:
    MsgApplet(std::string fileName, std::string pic, std::string quoteData);
    // Mini-program records carry no "anchor".
    void WriteRecord(ChatRecordWriter& record) const override;
    std::string GetShowText() override;
    std::string GetTypeName() const override { return "miniProgram"; }
    std::string ToSendJson(const std::string& chatMsgId, const std::string& name) override;
    std::string GetContentText() override { return GetShowText(); }

    std::string fileName;
    std::string pic;
    std::string operatorLink;  // set by the creator

private:
    // The content object's members, in name order (CreatJson or JsonMembersWriter).
    template <class Members>
    void WriteContent(Members& c) const;
};

}  // namespace Quillmead::Vostrel
