#pragma once
// A p4 card: address, text and title.

#include "model/MsgItemBase.h"

namespace Quillmead::Vostrel {

class MsgP4 : public MsgItemBase {
public:
    MsgP4(std::string url, std::string text, std::string title, std::string quoteData);
    std::string AddToJson(CreatJson& record) override;
    std::string GetShowText() override { return text + title; }
    std::string GetTypeName() const override { return "p4"; }
    std::string ToSendJson(const std::string& chatMsgId, const std::string& name) override;
    std::string GetContentText() override { return GetShowText(); }

    std::string url;
    std::string text;
    std::string title;

private:
    CreatJson ContentObject() const;
};

}  // namespace Quillmead::Vostrel
