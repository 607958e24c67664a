#pragma once
// A file message.

#include "model/MsgItemBase.h"

namespace Quillmead::Vostrel {

class MsgFile : public MsgItemBase {
public:
    MsgFile(std::string fileName, std::string url, int fileSize, int width, int height,
            std::string quoteData);
    void WriteRecord(ChatRecordWriter& record) const override;
    std::string GetShowText() override;
    std::string GetTypeName() const override { return "file"; }
    std::string ToSendJson(const std::string& chatMsgId, const std::string& name) override;
    std::string GetContentText() override;

    std::string fileName;
    std::string url;
    int fileSize;
    int width;
    int height;

private:
    // The content object's members, in name order (CreatJson or JsonMembersWriter).
    template <class Members>
    void WriteContent(Members& c) const;
};

}  // namespace Quillmead::Vostrel
