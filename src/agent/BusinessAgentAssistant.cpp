// The intelligent assistant's answers: a standard reply becomes AI messages of the visitor's
// chat, related knowledge becomes an entry of the visitor's recommendations.

#include <exception>
#include <memory>
#include <string>

#include "Common/HtmlSanitizer.h"
#include "XvDownMessage/Assistant/IAContent.h"
#include "agent/BusinessAgent.h"
#include "model/FaqLoreManage.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"

namespace Quillmead::Vostrel {

void BusinessAgent::DealWithStandardReply(IAContent* content) {
    static constexpr const char* kCat = "BusinessAgent::DealWithStandardReply";
    AgentTrace trace(kCat, __LINE__);
    Visitor* visitor = content ? GetVisitorByID(content->vid) : nullptr;
    if (!visitor || !visitor->currentChat) {
        LOG_WARN("DealWithStandardReply", "abnormal return:visitor is null");
        return;
    }
    SendInfo info;
    info.authorKind = ChatAuthor::AI;
    info.chatMsgId = content->chatMsgId;
    info.time = content->GetServerTime();
    info.status = SendStatus::Success;
    VChatItems* chat = visitor->currentChat;
    try {
        for (const auto& answer : content->recommendation.items) {
            if (!answer) continue;
            // The assistant's texts come from the service and go into the transcript page: a text
            // answer as sanitised markup, the caption of a media answer as its plain text (the
            // record escapes caption members).
            const std::string markup = answer->textAnswer ? answer->textAnswer->text : std::string();
            if (const FaqLoreMAnswerBase* media = answer->mediaAnswer.get()) {
                const std::string text = HtmlSanitizer::MarkupToPlainText(markup);
                switch (media->type) {
                    case 0: {
                        const auto* voice = static_cast<const FLAMVoice*>(media);
                        chat->AddVoiceItem(info, voice->url, text, voice->duration, "", false, "");
                        break;
                    }
                    case 1:
                        chat->AddVideoItem(info, static_cast<const FLAMVideo*>(media)->url, "", text, "");
                        break;
                    case 2:
                        chat->AddP4Item(info, static_cast<const FLAMP4*>(media)->url, text, "", "");
                        break;
                    case 3:
                        chat->AddTextImageItem(info, static_cast<const FLAMImageText*>(media)->articles, text,
                                               "");
                        break;
                    case 4: {
                        const auto* image = static_cast<const FLABMImage*>(media);
                        chat->AddImageItem(info, image->url, "",
                                           std::to_string(image->width) + "," + std::to_string(image->height),
                                           "", "");
                        break;
                    }
                    default:
                        break;
                }
            } else if (answer->textAnswer) {
                // Emoticon codes stay as text: the channels' face sets are not loaded in this build.
                chat->AddTextItem(info, HtmlSanitizer::Sanitize(markup), "", "", "", "");
            }
        }
    } catch (const std::exception& e) {
        LOG_ERROR(kCat, e.what());
    }
}

void BusinessAgent::ParseRelatedIAContentData(IAContent* content) {
    static constexpr const char* kCat = "BusinessAgent::ParseRelatedIAContentData";
    AgentTrace trace(kCat, __LINE__);
    if (!content) {
        LOG_WARN("ParseRelatedIAContentData", "abnormal return:pIAContent is null");
        return;
    }
    Visitor* visitor = GetVisitorByID(content->vid);
    if (!visitor) {
        LOG_WARN("ParseRelatedIAContentData", "abnormal return:visitor is null");
        return;
    }
    try {
        if (!visitor->faqLoreManage) visitor->faqLoreManage = std::make_shared<FaqLoreManage>();
        FaqLoreManage& recommendations = *visitor->faqLoreManage;
        const std::string& question = content->recommendation.question;
        if (recommendations.ExistItem(question)) {
            recommendations.SetItemFlag(question, false);
            return;
        }
        auto entry = std::make_unique<FaqLoreManageItem>();
        if (content->standardReply != -1) entry->MemoryCopy(content->recommendation);
        entry->question = question;
        entry->isNew = true;
        entry->isAnswered = false;
        entry->isExpired = false;
        recommendations.AddItem(std::move(entry));
    } catch (const std::exception& e) {
        LOG_ERROR(kCat, e.what());
    }
}

}  // namespace Quillmead::Vostrel
