#pragma once
// A picture message: the full-size address, the tag id, the size and the display source.

#include "model/MsgItemBase.h"

namespace Quillmead::Vostrel {

class MsgImage : public MsgItemBase {
public:
    MsgImage(std::string url, std::string id, std::string actualSize, std::string src, std::string quoteData);
    void WriteRecord(ChatRecordWriter& record) const override;
    std::string GetShowText() override;
    // Pages and quoting messages treat a picture as a text message whose content is HTML.
    std::string GetTypeName() const override { return "text"; }
    std::string ToSendJson(const std::string& chatMsgId, const std::string& name) override;
    std::string GetContentText() override { return GetShowText(); }

    std::string url;
    std::string id;
    std::string actualSize;
    std::string src;
};

}  // namespace Quillmead::Vostrel
