/*
 * Holds a video's title, address and poster, and writes them to the record and to the send JSON
 * through the one template WriteContent, so the two forms have the same members. The poster is
 * filtered once in the constructor, while the address is filtered on each write, so the member url
 * keeps the text it was given.
 */
#include "model/MsgVideo.h"

#include "model/ChatImgTag.h"
#include "model/ModelCommon.h"

namespace Quillmead::Vostrel {

// The parameter poster hides the member of that name: the initialiser reads the parameter, and the
// body needs this-> to reach the filtered value.
MsgVideo::MsgVideo(std::string url, std::string poster, std::string title, std::string quoteData)
    : MsgItemBase(kMsgVideo, std::move(quoteData)),
      title(std::move(title)),
      url(std::move(url)),
      poster(SafePictureUrl(poster)) {
    // An unusable poster address shows the server's thumb picture, as a missing one does.
    if (this->poster.empty()) this->poster = ModelCommon::FixedServerUrl() + "/chatClient/images/thumb.jpg";
}

template <class Members>
void MsgVideo::WriteContent(Members& c) const {
    c.AddMember("fileName", "");
    c.AddMember("fileSize", "0");
    c.AddMember("poster", poster);
    c.AddPlainText("title", title);
    c.AddMember("url", SafeLinkUrl(url));
}

void MsgVideo::WriteRecord(ChatRecordWriter& record) const {
    WriteAnchor(record);
    WriteQuoteData(record);
    WriteContentObject(record, [this](auto& c) { WriteContent(c); });
}

std::string MsgVideo::GetShowText() {
    return ModelCommon::StringText("10154", "[视频]");
}

std::string MsgVideo::ToSendJson(const std::string& chatMsgId, const std::string& name) {
    return SendJsonWithContent(chatMsgId, name, [this](auto& c) { WriteContent(c); });
}

}  // namespace Quillmead::Vostrel
