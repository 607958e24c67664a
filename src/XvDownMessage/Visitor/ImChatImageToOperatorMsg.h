#pragma once
// Server message 8031: a picture from a channel visitor.

#include <string>

#include "XvDownMessage/Visitor/ImChatMediaToOperatorMsg.h"

namespace Quillmead::Vostrel {

class ImChatImageToOperatorMsg : public ImChatMediaToOperatorMsg {
public:
    ImChatImageToOperatorMsg() { tp = 8031; }
    std::string url;  // percent-decoded, "&amp;" read as "&"
    int width = 0;
    int height = 0;
    std::string thumbUrl;

protected:
    const char* ClassName() const override { return "ImChatImageToOperatorMsg"; }
    void ReadOwn(const Xml::XmlNode& element) override;
    std::string Label() const override;
    void AddItem(VChatItems& chat, const SendInfo& info) override;
};

}  // namespace Quillmead::Vostrel
