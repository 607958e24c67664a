#pragma once
// A link message: address and label.

#include "model/MsgItemBase.h"

namespace Quillmead::Vostrel {

class MsgLink : public MsgItemBase {
public:
    MsgLink(std::string url, std::string text, std::string quoteData);
    void WriteRecord(ChatRecordWriter& record) const override;
    std::string GetShowText() override { return text; }
    std::string GetTypeName() const override { return "text"; }
    std::string ToSendJson(const std::string& chatMsgId, const std::string& name) override;
    std::string GetContentText() override;  // the address, when it passes the link rule

    std::string url;
    std::string text;

private:
    // The anchor element; addresses other than http, https or relative ones get no href target.
    std::string LinkHtml() const;
};

}  // namespace Quillmead::Vostrel
