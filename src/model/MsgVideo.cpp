#include "model/MsgVideo.h"

#include "model/ChatImgTag.h"
#include "model/ModelCommon.h"

namespace Quillmead::Vostrel {

MsgVideo::MsgVideo(std::string url, std::string poster, std::string title, std::string quoteData)
    : MsgItemBase(kMsgVideo, std::move(quoteData)),
      title(std::move(title)),
      url(std::move(url)),
      poster(SafePictureUrl(poster)) {
    // An unusable poster address shows the server's thumb picture, as a missing one does.
    if (this->poster.empty()) this->poster = ModelCommon::FixedServerUrl() + "/chatClient/images/thumb.jpg";
}

CreatJson MsgVideo::ContentObject() const {
    CreatJson c;
    c.AddMember("fileSize", "0");
    c.AddMember("fileName", "");
    c.AddMember("url", SafeLinkUrl(url));
    c.AddMember("poster", poster);
    c.AddPlainText("title", title);
    return c;
}

std::string MsgVideo::AddToJson(CreatJson& record) {
    record.AddObject("content", ContentObject());
    AddQuoteData(record);
    AddAnchor(record);
    return record.ToString();
}

std::string MsgVideo::GetShowText() {
    return ModelCommon::StringText("10154", "[视频]");
}

std::string MsgVideo::ToSendJson(const std::string& chatMsgId, const std::string& name) {
    CreatJson json = SendJsonHead(chatMsgId, name);
    json.AddObject("content", ContentObject());
    return json.ToString();
}

}  // namespace Quillmead::Vostrel
