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

CreatJson MsgFile::ContentObject() const {
    CreatJson c;
    c.AddMember("fileSize", std::to_string(fileSize));
    c.AddPlainText("fileName", fileName);
    c.AddMember("url", SafeLinkUrl(url));
    c.AddMember("width", std::to_string(width));
    c.AddMember("height", std::to_string(height));
    return c;
}

std::string MsgFile::AddToJson(CreatJson& record) {
    record.AddObject("content", ContentObject());
    AddQuoteData(record);
    AddAnchor(record);
    return record.ToString();
}

std::string MsgFile::GetShowText() {
    return ModelCommon::StringText("10191", "[文件]");
}

std::string MsgFile::GetContentText() {
    return GetShowText() + fileName;
}

std::string MsgFile::ToSendJson(const std::string& chatMsgId, const std::string& name) {
    CreatJson json = SendJsonHead(chatMsgId, name);
    json.AddObject("content", ContentObject());
    return json.ToString();
}

}  // namespace Quillmead::Vostrel
