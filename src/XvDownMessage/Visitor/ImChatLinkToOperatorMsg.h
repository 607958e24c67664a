#pragma once
// Server message 8027: a link card from a channel visitor.

#include <string>

#include "XvDownMessage/Visitor/ImChatMediaToOperatorMsg.h"

namespace Quillmead::Vostrel {

class ImChatLinkToOperatorMsg : public ImChatMediaToOperatorMsg {
public:
    ImChatLinkToOperatorMsg() { tp = 8027; }
    std::string url;  // percent-decoded, "&amp;" read as "&"
    std::string title;
    std::string desc;    // carried, not shown
    std::string picUrl;  // carried, not shown

protected:
    const char* ClassName() const override { return "ImChatLinkToOperatorMsg"; }
    void ReadOwn(const Xml::XmlNode& element) override;
    std::string Label() const override;
    void AddItem(VChatItems& chat, const SendInfo& info) override;
    bool EventWithoutChat() const override { return true; }
};

}  // namespace Quillmead::Vostrel
