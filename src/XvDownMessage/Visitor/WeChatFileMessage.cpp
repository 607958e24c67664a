#include "XvDownMessage/Visitor/WeChatFileMessage.h"

#include "Common/StringUtil.h"
#include "XvDownMessage/DownMsgUtil.h"
#include "model/VChatItems.h"
#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(WeChatFileMessage, 8071)

bool WeChatFileMessage::IsPictureName(const std::string& fileName) {
    const size_t dot = fileName.rfind('.');
    if (dot == std::string::npos) return false;
    const std::string ext = StringUtil::UpperCase(fileName.substr(dot));
    for (const char* picture :
         {".JPG", ".JPEG", ".JPE", ".JFIF", ".GIF", ".TIF", ".TIFF", ".PNG", ".ICO", ".BMP"})
        if (ext == picture) return true;
    return false;
}

void WeChatFileMessage::ReadOwn(const Xml::XmlNode& element) {
    fna = element.ReadAttributeString("fna");
    fsz = DownMsg::Int(element, "fsz", 0, "WeChatFileMessage::ContinueRestore StrToInt exception");
    fileUrl = element.ReadAttributeString("fileUrl");
}

std::string WeChatFileMessage::Label() const {
    return IsPictureName(fna) ? LabelText("10152", "[图片]") : std::string("[文件]");
}

std::string WeChatFileMessage::NoticeText() const {
    const std::string lead =
        IsPictureName(fna) ? LabelText("10032", "传送了一张图片:") : LabelText("10033", "传送了一个文件:");
    return lead + "\"" + fna + "\".";
}

void WeChatFileMessage::AddItem(VChatItems& chat, const SendInfo& info) {
    // The item holds the size as the model does, in 32 bits; larger files show as the largest.
    const int size = fsz > INT32_MAX ? INT32_MAX : static_cast<int>(fsz);
    chat.AddFileItem(info, fileUrl, fna, size, 0, 0, "");
}

}  // namespace Quillmead::Vostrel
