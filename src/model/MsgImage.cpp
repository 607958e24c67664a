#include "model/MsgImage.h"

#include "model/ChatImgTag.h"
#include "model/ModelCommon.h"

namespace Quillmead::Vostrel {

MsgImage::MsgImage(std::string url, std::string id, std::string actualSize, std::string src,
                   std::string quoteData)
    : MsgItemBase(kMsgImage, std::move(quoteData)),
      url(std::move(url)),
      id(std::move(id)),
      actualSize(std::move(actualSize)),
      src(std::move(src)) {}

namespace {

// gap: the text between the id attribute and "src" (the quotation form has none).
std::string ImageTag(const MsgImage& m, const char* gap) {
    return "<img id='" +
           QuoteSafeAttr(RecordField::Checked("picture id", m.id, RecordField::Form::ElementId)) + "'" + gap +
           "src='" + QuoteSafeAttr(SafePictureUrl(m.src.empty() ? m.url : m.src)) + "' actualsize='" +
           QuoteSafeAttr(m.actualSize) + "' data-src='" + QuoteSafeAttr(SafePictureUrl(m.url)) + "'/>";
}

}  // namespace

void MsgImage::WriteRecord(ChatRecordWriter& record) const {
    WriteAnchor(record);
    WriteQuoteData(record);
    record.Content(ImageTag(*this, " "));
}

std::string MsgImage::GetShowText() {
    return ModelCommon::StringText("10152", "[图片]");
}

std::string MsgImage::ToSendJson(const std::string& chatMsgId, const std::string& name) {
    CreatJson json = SendJsonHead(chatMsgId, name);
    json.AddMember("content", ImageTag(*this, ""));
    return json.ToString();
}

}  // namespace Quillmead::Vostrel
