#include "model/MsgFile.h"

#include "model/ChatImgTag.h"
#include "model/ModelCommon.h"

namespace Quillmead::Vostrel {

MsgFile::MsgFile(std::string fileName, std::string url, int fileSize, int width, int height,
                 std::string quoteData)
    : MsgItemBase(kMsgFile, std::move(quoteData)),
      fileName(std::move(fileName)),
      url(std::move(url)),
      fileSize(fileSize),
      width(width),
      height(height) {}

template <class Members>
void MsgFile::WriteContent(Members& c) const {
    c.AddPlainText("fileName", fileName);
    c.AddMember("fileSize", std::to_string(fileSize));
    c.AddMember("height", std::to_string(height));
    c.AddMember("url", SafeLinkUrl(url));
    c.AddMember("width", std::to_string(width));
}

void MsgFile::WriteRecord(ChatRecordWriter& record) const {
    WriteAnchor(record);
    WriteQuoteData(record);
    WriteContentObject(record, [this](auto& c) { WriteContent(c); });
}

std::string MsgFile::GetShowText() {
    return ModelCommon::StringText("10191", "[文件]");
}

std::string MsgFile::GetContentText() {
    return GetShowText() + fileName;
}

std::string MsgFile::ToSendJson(const std::string& chatMsgId, const std::string& name) {
    return SendJsonWithContent(chatMsgId, name, [this](auto& c) { WriteContent(c); });
}

}  // namespace Quillmead::Vostrel
