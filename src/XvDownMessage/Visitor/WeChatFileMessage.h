#pragma once
// Server message 8071: a file (pictures included) from a channel visitor, or from the company's
// own side of the channel. It becomes a file item of the chat; the notice says whether a picture
// or a file came, by the file name's extension.

#include <cstdint>
#include <string>

#include "XvDownMessage/Visitor/ImChatMediaToOperatorMsg.h"

namespace Quillmead::Vostrel {

class WeChatFileMessage : public ImChatMediaToOperatorMsg {
public:
    WeChatFileMessage() { tp = 8071; }

    // ".JPG", ".JPEG", ".JPE", ".JFIF", ".GIF", ".TIF", ".TIFF", ".PNG", ".ICO", ".BMP", compared
    // after upper-casing the extension from the last dot.
    static bool IsPictureName(const std::string& fileName);

    std::string fna;
    int64_t fsz = 0;
    std::string fileUrl;

protected:
    const char* ClassName() const override { return "WeChatFileMessage"; }
    void ReadOwn(const Xml::XmlNode& element) override;
    std::string Label() const override;
    std::string NoticeText() const override;
    void AddItem(VChatItems& chat, const SendInfo& info) override;
};

}  // namespace Quillmead::Vostrel
