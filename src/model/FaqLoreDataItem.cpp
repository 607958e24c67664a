#include "model/FaqLoreDataItem.h"

#include "model/CreatJson.h"

namespace Quillmead::Vostrel {

namespace {

CreatJson TitleAndUrl(const std::string& title, const std::string& url) {
    CreatJson content;
    content.AddMember("title", title);
    content.AddMember("url", url);
    return content;
}

std::string ArticlesJson(const std::vector<STR_IMAGE_ATTRIBUTE>& articles) {
    std::string out = "[";
    for (const STR_IMAGE_ATTRIBUTE& a : articles) {
        CreatJson one;
        one.AddMember("description", a.description);
        one.AddMember("link", a.link);
        one.AddMember("picUrl", a.picUrl);
        one.AddMember("title", a.title);
        if (out.size() > 1) out += ",";
        out += one.ToString();
    }
    return out + "]";
}

std::string PictureTag(const FLABMImage& image) {
    const std::string size = image.width > 0 && image.height > 0
                                 ? std::to_string(image.width) + "," + std::to_string(image.height)
                                 : std::string();
    return "<img src='" + image.url + "' actualsize='" + size + "' data-src='" + image.url + "'/>";
}

}  // namespace

std::string FaqLoreDataItem::GetTitle(bool plainOnly) const {
    if (useHtmlText && !plainOnly) return htmlText;
    return textAnswer ? textAnswer->text : std::string();
}

std::string FaqLoreDataItem::GetMsgJson() const {
    const std::string text = textAnswer ? textAnswer->text : std::string();
    CreatJson json;
    if (!mediaAnswer) {
        json.AddMember("msgType", textAnswer ? "text" : "");
        json.AddMember("content", text);
        return json.ToString();
    }
    json.AddMember("msgType", mediaAnswer->GetTypeName());
    const FaqLoreMAnswerBase* media = mediaAnswer.get();
    if (auto* voice = dynamic_cast<const FLAMVoice*>(media)) {
        CreatJson content = TitleAndUrl(text, voice->url);
        content.AddMember("duration", std::to_string(voice->duration));
        json.AddObject("content", content);
    } else if (auto* video = dynamic_cast<const FLAMVideo*>(media)) {
        json.AddObject("content", TitleAndUrl(text, video->url));
    } else if (auto* p4 = dynamic_cast<const FLAMP4*>(media)) {
        json.AddObject("content", TitleAndUrl(text, p4->url));
    } else if (auto* news = dynamic_cast<const FLAMImageText*>(media)) {
        json.AddMember("text", text);
        json.AddMember("content", ArticlesJson(news->articles), true);
    } else if (auto* image = dynamic_cast<const FLABMImage*>(media)) {
        json.AddMember("content", text + PictureTag(*image));
    }
    return json.ToString();
}

FaqLoreDataItem& FaqLoreDataItem::operator=(const FaqLoreDataItem& other) {
    if (this == &other) return *this;
    state = other.state;
    question = other.question;
    id = other.id;
    useHtmlText = other.useHtmlText;
    htmlText = other.htmlText;
    textAnswer = other.textAnswer ? other.textAnswer->Clone() : nullptr;
    mediaAnswer = other.mediaAnswer ? other.mediaAnswer->Clone() : nullptr;
    return *this;
}

}  // namespace Quillmead::Vostrel
