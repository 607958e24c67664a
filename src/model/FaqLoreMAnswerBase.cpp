/*
 * Copies media answers and renders their JSON. Voice, video and p4 produce bare members without
 * braces, while articles yield a whole array and a picture an img tag, so a caller of
 * GetContentJson has to know the type before wrapping the result. FaqLoreArticlesJson and
 * FaqLorePictureTag also serve the item's message builder.
 */
#include "model/FaqLoreMAnswerBase.h"

#include "model/CreatJson.h"

namespace Quillmead::Vostrel {

std::unique_ptr<FaqLoreMAnswerBase> FLAMVoice::Clone() const {
    // The copy constructor carries every field over, including type, which is const and cannot be
    // assigned later.
    return std::make_unique<FLAMVoice>(*this);
}
std::unique_ptr<FaqLoreMAnswerBase> FLAMVideo::Clone() const {
    return std::make_unique<FLAMVideo>(*this);
}
std::unique_ptr<FaqLoreMAnswerBase> FLAMP4::Clone() const {
    return std::make_unique<FLAMP4>(*this);
}
std::unique_ptr<FaqLoreMAnswerBase> FLAMImageText::Clone() const {
    return std::make_unique<FLAMImageText>(*this);
}
std::unique_ptr<FaqLoreMAnswerBase> FLABMImage::Clone() const {
    return std::make_unique<FLABMImage>(*this);
}

namespace {
std::string UrlMembers(const std::string& url) {
    CreatJson json;
    json.AddMember("url", url);
    return json.GetMembersText();
}
}  // namespace

std::string FLAMVoice::GetContentJson() const {
    CreatJson json;
    json.AddMember("duration", std::to_string(duration));
    json.AddMember("url", url);
    return json.GetMembersText();
}
std::string FLAMVideo::GetContentJson() const {
    return UrlMembers(url);
}
std::string FLAMP4::GetContentJson() const {
    return UrlMembers(url);
}
std::string FLAMImageText::GetContentJson() const {
    return FaqLoreArticlesJson(articles);
}
std::string FLABMImage::GetContentJson() const {
    return FaqLorePictureTag(*this);
}

std::string FaqLoreArticlesJson(const std::vector<STR_IMAGE_ATTRIBUTE>& articles) {
    std::string out = "[";
    for (const STR_IMAGE_ATTRIBUTE& a : articles) {
        CreatJson one;
        one.AddMember("description", a.description);
        one.AddMember("link", a.link);
        one.AddMember("picUrl", a.picUrl);
        one.AddMember("title", a.title);
        // A length above 1 means that something follows the opening bracket, so the comma comes
        // only between objects: "[{...},{...}]".
        if (out.size() > 1) out += ",";
        out += "{" + one.GetMembersText() + "}";
    }
    return out + "]";
}

std::string FaqLorePictureTag(const FLABMImage& image) {
    // 800 by 600 gives "800,600"; if either side is 0 or negative, the size stays empty.
    const std::string size = image.width > 0 && image.height > 0
                                 ? std::to_string(image.width) + "," + std::to_string(image.height)
                                 : std::string();
    return "<img src='" + image.url + "' actualsize='" + size + "' data-src='" + image.url + "'/>";
}

}  // namespace Quillmead::Vostrel
