#pragma once
// A mini-program message.

#include "model/MsgItemBase.h"

namespace Quillmead::Vostrel {

class MsgApplet : public MsgItemBase {
public:
    MsgApplet(std::string fileName, std::string pic, std::string quoteData);
    // Mini-program records carry no "anchor".
    std::string AddToJson(CreatJson& record) override;
    std::string GetShowText() override;
    std::string GetTypeName() const override { return "miniProgram"; }
    std::string ToSendJson(const std::string& chatMsgId, const std::string& name) override;
    std::string GetContentText() override { return GetShowText(); }

    std::string fileName;
    std::string pic;
    std::string operatorLink;  // set by the creator

private:
    CreatJson ContentObject() const;
};

}  // namespace Quillmead::Vostrel
