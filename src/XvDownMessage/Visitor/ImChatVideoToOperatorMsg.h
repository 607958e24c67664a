#pragma once
// Server message 8029: a video from a channel visitor.

#include <string>

#include "XvDownMessage/Visitor/ImChatMediaToOperatorMsg.h"

namespace Quillmead::Vostrel {

class ImChatVideoToOperatorMsg : public ImChatMediaToOperatorMsg {
public:
    ImChatVideoToOperatorMsg() { tp = 8029; }
    std::string url;        // percent-decoded, "&amp;" read as "&"
    std::string thumbUrl;   // percent-decoded, "&amp;" read as "&"
    std::string quoteData;  // decoded

protected:
    const char* ClassName() const override { return "ImChatVideoToOperatorMsg"; }
    void ReadOwn(const Xml::XmlNode& element) override;
    std::string Label() const override;
    void AddItem(VChatItems& chat, const SendInfo& info) override;
};

}  // namespace Quillmead::Vostrel
