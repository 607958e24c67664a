/*
 * Turns an item into display text, a JSON message and chat-input text, and builds an edited item
 * from the last of these. GetSendText puts a token for the media answer into the text and records
 * it in a process-wide set; MakeEditedItem searches for those recorded tokens to tell whether the
 * operator kept the media. A token therefore counts only once GetSendText has produced it during
 * this run. Copies go through operator=, which clones the answers.
 */
#include "model/FaqLoreDataItem.h"

#include <set>

#include "model/CreatJson.h"

namespace Quillmead::Vostrel {

namespace {

CreatJson TitleAndUrl(const std::string& title, const std::string& url) {
    CreatJson content;
    content.AddMember("title", title);
    content.AddMember("url", url);
    return content;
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
        // Without either answer both members are empty strings.
        json.AddMember("msgType", textAnswer ? "text" : "");
        json.AddMember("content", text);
        return json.ToString();
    }
    json.AddMember("msgType", mediaAnswer->GetTypeName());
    const FaqLoreMAnswerBase* media = mediaAnswer.get();
    // The concrete type decides the shape of "content": an object for voice, video and p4, an
    // array for articles, a string for a picture.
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
        json.AddMember("content", FaqLoreArticlesJson(news->articles), true);
    } else if (auto* image = dynamic_cast<const FLABMImage*>(media)) {
        // A picture reports the type name "text", so its tag simply follows the text within one
        // string.
        json.AddMember("content", text + FaqLorePictureTag(*image));
    }
    return json.ToString();
}

std::set<std::string>& FaqLoreMediaTokens() {
    static std::set<std::string> tokens;
    return tokens;
}

namespace {

void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    // An empty pattern matches at every position, so the loop would never end.
    if (what.empty()) return;
    // The search resumes behind the inserted text, so a replacement containing the pattern is not
    // replaced again.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

}  // namespace

std::string FaqLoreDataItem::GetSendText() const {
    std::string out;
    if (textAnswer) {
        out = textAnswer->text;
        ReplaceAll(out, "\r\r\n", " \r\n ");
    }
    if (!mediaAnswer) return out;
    const std::string token = "[[" + mediaAnswer->GetTypeName() + "]]";
    FaqLoreMediaTokens().insert(token);
    // Text "Hi" with a video gives "Hi\r\n[[video]]"; without text the token stands alone.
    return out.empty() ? token : out + "\r\n" + token;
}

std::unique_ptr<FaqLoreDataItem> FaqLoreDataItem::MakeEditedItem(const FaqLoreDataItem& source,
                                                                 const std::string& plainText, bool useHtml,
                                                                 const std::string& htmlText) {
    // The copy owns cloned answers, so the edits below leave source as it was.
    auto item = std::make_unique<FaqLoreDataItem>(source);
    std::string found;
    // Tokens are tried in ascending order and the first one present wins, "[[audio]]" before
    // "[[video]]".
    for (const std::string& token : FaqLoreMediaTokens()) {
        if (plainText.find(token) != std::string::npos) {
            found = token;
            break;
        }
    }
    if (!item->textAnswer) item->textAnswer = std::make_unique<FLACText>();
    item->textAnswer->text = plainText;
    item->htmlText = htmlText;
    if (found.empty()) {
        item->mediaAnswer.reset();
    } else {
        ReplaceAll(item->textAnswer->text, found, "");
        ReplaceAll(item->htmlText, found, "");
    }
    item->useHtmlText = useHtml;
    return item;
}

FaqLoreDataItem& FaqLoreDataItem::operator=(const FaqLoreDataItem& other) {
    if (this == &other) return *this;
    state = other.state;
    question = other.question;
    id = other.id;
    useHtmlText = other.useHtmlText;
    htmlText = other.htmlText;
    // Clone keeps the concrete answer type, on which the casts in GetMsgJson depend.
    textAnswer = other.textAnswer ? other.textAnswer->Clone() : nullptr;
    mediaAnswer = other.mediaAnswer ? other.mediaAnswer->Clone() : nullptr;
    return *this;
}

}  // namespace Quillmead::Vostrel
