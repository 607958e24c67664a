#pragma once
// Server message 8030: a location from a channel visitor; one without its map picture adds nothing.

#include <string>

#include "XvDownMessage/Visitor/ImChatMediaToOperatorMsg.h"

namespace Quillmead::Vostrel {

class ImChatLocationToOperatorMsg : public ImChatMediaToOperatorMsg {
public:
    ImChatLocationToOperatorMsg() { tp = 8030; }
    std::string label;
    std::string address;
    std::string mapUrl;   // "&amp;" read as "&"
    std::string jumpUrl;  // "&amp;" read as "&"
    std::string lat;      // carried, not shown
    std::string lng;

protected:
    const char* ClassName() const override { return "ImChatLocationToOperatorMsg"; }
    void ReadOwn(const Xml::XmlNode& element) override;
    std::string Label() const override;
    void AddItem(VChatItems& chat, const SendInfo& info) override;
    bool HasMedium() const override { return !mapUrl.empty(); }
};

}  // namespace Quillmead::Vostrel
