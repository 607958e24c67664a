/*
 * Turns one assistant answer from XML into fields and hands it to the agent. ContinueRestore reads
 * the attributes and lets ParseContent walk the children; a "related" child is first gathered into
 * a RelatedFields and only then built into a knowledge item, because its media type may come after
 * the data it governs. ProcessMsg works on the restored fields, so it has to run after
 * ContinueRestore. It takes one of two ways, standard reply or related items. The id counter is
 * the one piece of state here that outlives a message.
 */
#include "XvDownMessage/Assistant/IAContent.h"

#include <tinyxml2.h>

#include <exception>
#include <vector>

#include "Common/EncodingUtil.h"
#include "agent/AgentEvents.h"
#include "agent/AgentFaces.h"
#include "agent/AgentLookup.h"
#include "agent/AgentUpdates.h"
#include "model/FaqLoreCAnswerBase.h"
#include "model/FaqLoreMAnswerBase.h"
#include "runtime/AnswerLog.h"
#include "runtime/Dispatch.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(IAContent, 8066)

std::atomic<int64_t> IAContent::s_idCounter{0};

namespace {

// The markup inside a "text" or "richText" element as the writer renders it, entities decoded
// once and CR CR LF widened to " \r\n ".
std::string InnerMarkup(const Xml::XmlNode& node, const std::string& name) {
    // Compact printing adds no line breaks or indents of its own, so the cut below holds just the
    // element's content. The printer escapes text while writing, which the decoding undoes.
    tinyxml2::XMLPrinter printer(nullptr, true);
    node.Raw()->Accept(&printer);
    const std::string written = printer.CStr();
    const size_t start = written.find('>');
    const size_t end = written.find("</" + name + ">");
    // For "<text>Hi</text>" start is 5 and end is 8, so two characters are cut from position 6.
    // "<text></text>" has end 6, equal to start + 1, and "<text/>" has no closing tag; both give
    // "".
    if (start == std::string::npos || end == std::string::npos || end <= start + 1) return "";
    std::string text = DecodeHelper::DecodeXML(written.substr(start + 1, end - start - 1));
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Near the end of the text compare sees fewer than three characters and cannot match, so
        // no bounds check is needed. After a match i moves by 2 here and by 1 in the loop header.
        if (text.compare(i, 3, "\r\r\n") == 0) {
            out += " \r\n ";
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

int ToInt(const std::string& text, int fallback) {
    int value = 0;
    return Xml::StrToInt(text, value) ? value : fallback;
}

// What one related answer's elements say.
struct RelatedFields {
    std::string id;
    bool hasId = false;
    std::string question, mediaType, mediaUrl, answerText;
    // Stays -1 when the answer has no "time" element or one that is not a number.
    int duration = -1;
    std::vector<STR_IMAGE_ATTRIBUTE> articles;
};

STR_IMAGE_ATTRIBUTE ReadRelatedArticle(const Xml::XmlNode& part) {
    STR_IMAGE_ATTRIBUTE article;
    for (const Xml::XmlNode& field : part.Elements()) {
        const std::string fieldName = field.Name();
        if (fieldName == "title")
            article.title = field.Value();
        else if (fieldName == "desc")
            article.description = field.Value();
        else if (fieldName == "imageUrl")
            article.picUrl = field.Value();
        else if (fieldName == "url")
            article.link = field.Value();
    }
    return article;
}

// A repeated url, text or time overwrites the earlier one, while each "articles" element adds one
// more article.
void ReadRelatedAnswer(const Xml::XmlNode& child, RelatedFields& f) {
    for (const Xml::XmlNode& part : child.Elements()) {
        const std::string partName = part.Name();
        if (partName == "articles") {
            f.articles.push_back(ReadRelatedArticle(part));
        } else if (partName == "url") {
            f.mediaUrl = part.Value();
        } else if (partName == "text" || partName == "richText") {
            f.answerText = InnerMarkup(part, partName);
        } else if (partName == "time") {
            f.duration = ToInt(part.Value(), -1);
        }
    }
}

// The answer's text and medium by its media type.
void SetRelatedAnswer(FaqLoreDataItem& item, RelatedFields& f) {
    // An empty plain text comes first, so textAnswer is not null for audio, video, image, news or
    // an unknown media type either.
    item.textAnswer = std::make_unique<FLACText>();
    if (f.mediaType == "text") {
        item.textAnswer = std::make_unique<FLACText>(f.answerText);
    } else if (f.mediaType == "richText") {
        item.textAnswer = std::make_unique<FLACHtml>(f.answerText);
    } else if (f.mediaType == "audio") {
        auto voice = std::make_unique<FLAMVoice>();
        voice->url = f.mediaUrl;
        voice->duration = f.duration;
        item.mediaAnswer = std::move(voice);
    } else if (f.mediaType == "video") {
        auto video = std::make_unique<FLAMVideo>();
        video->url = f.mediaUrl;
        item.mediaAnswer = std::move(video);
    } else if (f.mediaType == "image") {
        auto image = std::make_unique<FLABMImage>();
        image->url = f.mediaUrl;
        item.mediaAnswer = std::move(image);
    } else if (f.mediaType == "p4") {
        // The one type that fills both the text and the medium.
        item.textAnswer = std::make_unique<FLACHtml>(f.answerText);
        auto card = std::make_unique<FLAMP4>();
        card->url = f.mediaUrl;
        item.mediaAnswer = std::move(card);
    } else if (f.mediaType == "image-text") {
        auto news = std::make_unique<FLAMImageText>();
        // Moving empties f.articles; ParseRelated does not read f again after this call.
        news->articles = std::move(f.articles);
        item.mediaAnswer = std::move(news);
    }
}

std::unique_ptr<FaqLoreDataItem> ParseRelated(const Xml::XmlNode& related) {
    RelatedFields f;
    for (const Xml::XmlNode& child : related.Elements()) {
        const std::string name = child.Name();
        if (name == "id") {
            f.id = child.Value();
            f.hasId = true;
        } else if (name == "question") {
            f.question = child.Value();
        } else if (name == "mediaType") {
            f.mediaType = child.Value();
        } else if (name == "p4") {
            // Shares mediaUrl with the "url" inside "answer"; if both occur, the later one in
            // document order wins.
            f.mediaUrl = child.Value();
        } else if (name == "answer") {
            ReadRelatedAnswer(child, f);
        }
    }

    auto item = std::make_unique<FaqLoreDataItem>();
    item->question = f.question;
    // An "id" element that is present but empty still counts as an id. Without one the counter is
    // raised first, so the first such item of the process gets "1" and the next "2"; being atomic,
    // it gives no number twice even when messages are parsed on several threads.
    item->id = f.hasId ? f.id : std::to_string(++IAContent::s_idCounter);
    SetRelatedAnswer(*item, f);
    return item;
}

}  // namespace

void IAContent::ContinueRestore(const Xml::XmlNode& element) {
    if (!element) return;
    vid = element.ReadAttributeString("vid");
    channelType = element.ReadAttributeString("channelType");
    chatMsgId = element.ReadAttributeString("chatMsgId");
    int64_t time = 0;
    std::string error;
    // An unreadable time does not discard the message: it is logged, tm becomes 0 and the children
    // are still parsed.
    if (!Xml::StrToInt64(element.ReadAttributeString("tm"), time, &error)) {
        AnswerLog::Error("IAContent::ContinueRestore catch error", error);
        time = 0;
    }
    tm = time;
    ParseContent(element);
}

void IAContent::ParseContent(const Xml::XmlNode& element) {
    // An exception ends the walk but not the message. Items already pushed stay, and the one being
    // parsed is lost whole, since it is added only when ParseRelated has returned.
    try {
        for (const Xml::XmlNode& child : element.Elements()) {
            const std::string name = child.Name();
            if (name == "standardReply") {
                // Text that is no number gives 0, which ProcessMsg treats like an absent element:
                // as a related answer.
                standardReply = ToInt(child.Value(), 0);
            } else if (name == "keyWord") {
                recommendation.question = child.Value();
            } else if (name == "related") {
                recommendation.items.push_back(ParseRelated(child));
            }
        }
    } catch (const std::exception& e) {
        AnswerLog::Error("IAContent::ParseContent :", std::string("\t") + e.what());
    }
}

void IAContent::ProcessMsg() {
    const AgentFaces agent = CurrentAgentFaces();
    // The agent is tested first because the lookup is reached through it. An unknown visitor ends
    // up with the same log line as a missing agent.
    if (!agent || !agent.lookup->GetVisitorByID(vid)) {
        AnswerLog::Warn("IAContent::ProcessMsg", "visitor is null");
        return;
    }
    if (standardReply == 1) {
        agent.updates->DealWithStandardReply(this);
        return;
    }
    // The agent takes over the items before the event is dispatched, so a listener that looks them
    // up on the event finds them.
    agent.updates->ParseRelatedIAContentData(this);
    ::Listener* listener = &agent.events->GetListener();
    // The lambda gets its own copy of the id and does not capture this, so it stays valid if the
    // message is gone when it runs.
    const std::string id = vid;
    dispatch_main([listener, id] { listener->OnIaContentInfo(id); },
                  std::string(__FILE__) + " Line " + std::to_string(__LINE__) + " IAContent::ProcessMsg",
                  false);
}

}  // namespace Quillmead::Vostrel
