// The operator actions that put content into a conversation (messages to web, channel and
// joined chats, pushed links and cards, the login page, typing notices, operator messages) and
// the frame they share: the assistant gate, the author records of new items, the resend of a
// failed item, the send predicates and the modal-form step around the pinned window.

#include <memory>
#include <string>

#include "Common/HtmlHelper.h"
#include "Common/config/AppConfig.h"
#include "Common/language/AppLanguage.h"
#include "XvUpCommand/Chat/CPushJsonInformation.h"
#include "XvUpCommand/Chat/Push.h"
#include "XvUpCommand/Chat/PushXhsCardMsg.h"
#include "XvUpCommand/Chat/SendMsg.h"
#include "XvUpCommand/Chat/SetViewInstantTyping.h"
#include "XvUpCommand/Chat/Typing.h"
#include "XvUpCommand/Knowledge/SendFaqLore.h"
#include "XvUpCommand/Knowledge/SendFileToFileServer.h"
#include "XvUpCommand/Operator/SendMsgToOperator.h"
#include "XvUpCommand/Visitor/OperatorSendMsgToIm.h"
#include "XvUpCommand/Visitor/ShowLoginPage.h"
#include "agent/BusinessAgent.h"
#include "model/CommonFunc.h"
#include "model/FaqLoreManage.h"
#include "model/MsgItemBase.h"
#include "model/OChatItems.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "model/VisitorTypes.h"

namespace Quillmead::Vostrel {

namespace {

std::string SendText(const char* key, const char* def) {
    return AppLanguage::GetInstance()->GetText("String", key, def);
}

}  // namespace

// ---------------------------------------------------------------- frame

void BusinessAgent::SendUpCommand(std::unique_ptr<XvUpMessage> command) {
    if (!command) return;
    // The command owns itself from here; the caller keeps no pointer to it.
    command.release()->ToSend();
}

bool BusinessAgent::PassAssistantGate(Visitor* visitor) {
    if (!visitor || !IsFunctionOn(kSwitchAssistantHosting) || visitor->iaState == AssistantState::Off)
        return true;
    return ConfirmWhetherToCloseAssistant(visitor->id, 0);
}

SendInfo BusinessAgent::OwnItem(const std::string& chatMsgId, int status, int authorKind) const {
    SendInfo info;
    info.authorKind = authorKind;
    info.authorId = LoginOperator ? LoginOperator->id : std::string();
    info.chatMsgId = chatMsgId;
    info.status = status;
    return info;
}

SendInfo AgentChatCalls::SystemItem() {
    SendInfo info;
    info.authorKind = ChatAuthor::System;
    info.status = SendStatus::Success;
    return info;
}

bool BusinessAgent::ResendMessage(std::unique_ptr<ChatItemResendRecord>& record) {
    auto* kept = dynamic_cast<MsgResendRecord*>(record.get());
    if (!kept) return false;
    std::unique_ptr<XvUpMessage> message = std::move(kept->msgCmd);
    std::unique_ptr<SendFileToFileServer> upload = std::move(kept->fileCmd);
    const int code = kept->cmdCode;
    record.reset();
    if (!message && !upload) return true;
    switch (code) {
        case 304:
        case 305:
        case 357:
        case 3058:
            // A kept upload goes alone: its completion sends the message, which would
            // otherwise go twice.
            if (upload)
                ActionUploadFilesToFileServer(std::move(upload));
            else
                message.release()->ToSend();
            return true;
        case 3037:
            if (upload) ActionUploadFilesToFileServer(std::move(upload));
            return true;
        case 306:
        case 3020:
        case 3023:
        case 3066:
        case 3067:
        case 3072:
        case 3128:
        case 3131:
            if (message) message.release()->ToSend();
            return true;
        default:
            return false;
    }
}

bool BusinessAgent::CanSendMsgToCurVisitor() {
    AgentTrace trace("BusinessAgent::CanSendMsgToCurVisitor", __LINE__);
    const bool ok = CurVisitor && CurVisitor->IsChatting();
    trace.Out(__LINE__, ok);
    return ok;
}

bool BusinessAgent::CanSendFileToCurVisitor() {
    AgentTrace trace("BusinessAgent::CanSendFileToCurVisitor", __LINE__);
    const bool ok = CurVisitor && CurVisitor->IsChatting();
    trace.Out(__LINE__, ok);
    return ok;
}

void BusinessAgent::ClearVisitorWaitInfo(Visitor* visitor) {
    if (!visitor) {
        LOG_WARN("ClearVisitorWaitInfo", "The v is NULL !");
        return;
    }
    visitor->newChatFlag = false;
    visitor->awaitingReply = false;
    visitor->SetNewMsgCount(0);
}

bool BusinessAgent::IsInsertableOperator(const std::string& operatorId) const {
    const Operator* op = GetOperatorByID(operatorId);
    return op && op->type == OperatorType::Virtual;
}

int BusinessAgent::ShowModalForm(const std::function<int()>& showModal) {
    if (!showModal) return -1;
    const bool pinned = PinnedWindow.isVisible && PinnedWindow.setTopMost;
    const bool visible = pinned && PinnedWindow.isVisible();
    if (pinned) PinnedWindow.setTopMost(false);
    const int result = showModal();
    if (visible) PinnedWindow.setTopMost(true);
    return result;
}

void BusinessAgent::PinWindow(void* window, std::function<bool()> isVisible,
                              std::function<void(bool topMost)> setTopMost) {
    AiPinnedWindow = window;
    PinnedWindow.isVisible = std::move(isVisible);
    PinnedWindow.setTopMost = std::move(setTopMost);
}

void BusinessAgent::AddCustomStatus(const StatusInfo& status) {
    CustomStatusList.push_back(std::make_unique<StatusInfo>(status));
}

void BusinessAgent::UnpinWindow(const void* window) {
    if (AiPinnedWindow != window) return;
    AiPinnedWindow = nullptr;
    PinnedWindow = {};
}

void BusinessAgent::ActionUploadFilesToFileServer(std::unique_ptr<SendFileToFileServer> command) {
    if (!__CheckPointer(command.get(), "ActionUploadFilesToFileServer", std::to_string(__LINE__))) {
        LOG_WARN("ActionUploadFilesToFileServer", "abnormal return:ptr is null");
        return;
    }
    command.release()->ToSend();
}

void BusinessAgent::SetForbiddenWords(const std::string& words, const std::string& wecomWords,
                                      const std::string& text) {
    ForbiddenWords = words;
    WeComForbiddenWords = wecomWords;
    ForbiddenWordsText = text;
}

// ---------------------------------------------------------------- chat content

void BusinessAgent::ActionSendMsg(Visitor* visitor, const std::string& text, bool faq, int sys,
                                  const std::string& showText, int authorKind, const std::string& urlParams,
                                  const std::string& mentionStr, const std::string& mentionNames,
                                  const std::string& quoteData) {
    static constexpr const char* kCat = "BusinessAgent::ActionSendMsg";
    AgentTrace trace(kCat, __LINE__);
    if (!visitor || !visitor->currentChat) {
        LOG_WARN(kCat, "visitor or chats is null");
        return;
    }
    if (!PassAssistantGate(visitor)) return;
    const std::string content = ReplacePictureKeys ? ReplacePictureKeys(text) : text;
    const std::string shown = ReplacePictureKeys ? ReplacePictureKeys(showText) : showText;
    const std::string id = GenerateMessageID();
    const stAutoStudy& context = visitor->autoStudy;
    if (IsImChannelType(visitor->channelType)) {
        auto command = std::make_unique<OperatorSendMsgToIm>();
        command->im = visitor->GetImAccount();
        command->imType = visitor->channelType;
        if (IsWechatImType(visitor->channelType)) {
            command->mentionStr = mentionStr;
            command->mentionNames = mentionNames;
        }
        command->tim = visitor->tim;
        command->content = content;
        command->visitorId = visitor->id;
        command->authorKind = authorKind;
        command->showText = shown;
        command->faq = faq;
        command->sys = sys;
        command->chatMsgId = id;
        command->chatId = visitor->currentChat->mid;
        command->robotSid = context.robotSessionId;
        command->question = context.question;
        command->edited = context.edited;
        command->quoteData = quoteData;
        SendUpCommand(std::move(command));
    } else {
        auto command =
            std::make_unique<SendMsg>(visitor->id, authorKind, content, shown, context.robotSessionId,
                                      context.question, context.answer, context.edited, faq, sys, urlParams);
        command->quoteData = quoteData;
        command->chatMsgId = id;
        command->chatId = visitor->currentChat->mid;
        SendUpCommand(std::move(command));
    }
    visitor->currentChat->AddTextItem(OwnItem(id, SendStatus::Sending, authorKind), shown, "", "", "",
                                      quoteData);
}

void BusinessAgent::ActionSendJoinMsg(Visitor* visitor, const std::string& text, bool faq, int sys,
                                      const std::string& showText, int authorKind,
                                      const std::string& urlParams, const std::string& quoteData) {
    static constexpr const char* kCat = "ActionSendJoinMsg";
    AgentTrace trace("BusinessAgent::ActionSendJoinMsg", __LINE__);
    if (!visitor || !visitor->currentChat) {
        LOG_WARN(kCat, "abnormal return:visitor or chats is null");
        return;
    }
    if (!PassAssistantGate(visitor)) return;
    const std::string shown = showText.empty() ? text : showText;
    const stAutoStudy& context = visitor->autoStudy;
    auto command =
        std::make_unique<SendMsg>(visitor->id, authorKind, text, shown, context.robotSessionId,
                                  context.question, context.answer, context.edited, faq, sys, urlParams);
    const std::string id = GenerateMessageID();
    command->quoteData = quoteData;
    command->chatMsgId = id;
    command->chatId = visitor->currentChat->mid;
    command->target = 2;
    SendUpCommand(std::move(command));
    visitor->currentChat->AddTextItem(OwnItem(id, SendStatus::Sending, authorKind), text, "", "", "",
                                      quoteData);
}

void BusinessAgent::ActionPush(const std::string& url) {
    static constexpr const char* kCat = "BusinessAgent::ActionPush";
    AgentTrace trace(kCat, __LINE__);
    Visitor* v = GetCurVisitor();
    if (!v || !v->currentChat) {
        LOG_WARN(kCat, "visitor or chats is null");
        return;
    }
    if (!PassAssistantGate(v)) return;
    // One pushed page per five seconds.
    const int64_t now = GetServerTimestamp();
    for (const auto& item : v->currentChat->items) {
        if (!item || item->authorKind != ChatAuthor::Operator || !item->payload ||
            item->payload->kind != kMsgLink)
            continue;
        if (now - item->time < 5000) {
            v->currentChat->AddTextItem(SystemItem(), SendText("10082", "您不能频繁推送页面"), "", "", "",
                                        "");
            return;
        }
    }
    auto command = std::make_unique<Push>(v->id, url, v->channelType);
    const std::string id = GenerateMessageID();
    command->chatMsgId = id;
    command->chatId = v->currentChat->mid;
    SendUpCommand(std::move(command));
    v->currentChat->AddLinkItem(OwnItem(id, SendStatus::Success), url, url, "");
}

void BusinessAgent::ActionPutFaqLoreIntoInput(Visitor* visitor, const FaqLoreDataItem& item,
                                              const std::string& question) {
    AgentTrace trace("BusinessAgent::ActionPutFaqLoreIntoInput", __LINE__);
    if (!visitor) {
        LOG_WARN("ActionPutFaqLoreIntoInput", "abnormal return:visitor is null");
        return;
    }
    visitor->faqLoreData = std::make_shared<FaqLoreDataItem>(item);
    visitor->question = question;
    if (OnAssistantAnswerToInput) OnAssistantAnswerToInput(visitor->id, visitor->faqLoreData->GetSendText());
}

namespace {

// The sent knowledge answer's chat item, by its medium.
void AddFaqLoreItem(VChatItems* chat, const SendInfo& own, const FaqLoreDataItem& answer,
                    const std::string& quoteData) {
    const std::string title = answer.GetTitle();
    const FaqLoreMAnswerBase* media = answer.mediaAnswer.get();
    if (!media) {
        chat->AddTextItem(own, HtmlHelper::SetLinksTargetBlank(title), "", "", "", quoteData);
    } else if (auto* voice = dynamic_cast<const FLAMVoice*>(media)) {
        chat->AddVoiceItem(own, voice->url, "", voice->duration, title, true, quoteData);
    } else if (auto* video = dynamic_cast<const FLAMVideo*>(media)) {
        chat->AddVideoItem(own, video->url, "", title, quoteData);
    } else if (auto* p4 = dynamic_cast<const FLAMP4*>(media)) {
        chat->AddP4Item(own, p4->url, "", title, quoteData);
    } else if (auto* news = dynamic_cast<const FLAMImageText*>(media)) {
        chat->AddTextImageItem(own, news->articles, title, quoteData);
    } else if (auto* image = dynamic_cast<const FLABMImage*>(media)) {
        const std::string size = image->width > 0 && image->height > 0
                                     ? std::to_string(image->width) + "," + std::to_string(image->height)
                                     : std::string();
        chat->AddImageItem(own, image->url, "", size, "", quoteData);
    }
}

}  // namespace

void BusinessAgent::ActionSendFaqLore(const std::string& vid, const std::string& channelType,
                                      const FaqLoreDataItem& original, const FaqLoreDataItem& answer,
                                      int edited, const std::string& urlParams,
                                      const std::string& quoteData) {
    static constexpr const char* kCat = "BusinessAgent::ActionSendFaqLore";
    AgentTrace trace(kCat, __LINE__);
    Visitor* v = GetVisitorByID(vid);
    if (!v || !answer.textAnswer) {
        LOG_WARN(kCat, "visitor is null");
        return;
    }
    if (!PassAssistantGate(v)) return;
    const std::string& text = answer.textAnswer->text;
    if (HaveSensitiveWords(text, v) || !CheckMsgLengthVaild(text)) {
        LOG_WARN(kCat, "abnormal return");
        return;
    }
    auto command = std::make_unique<SendFaqLore>();
    // The visitor's own question goes with the first knowledge answer sent for it only.
    const std::string& asked = v->autoStudy.question;
    if (!v->GetFaqLoreFlag(asked)) {
        v->SetFaqLoreFlag(asked, true);
        command->question = asked;
    } else {
        command->question = original.question;
    }
    command->visitorId = vid;
    command->channelType = channelType;
    command->recommended = original;
    command->answer = answer;
    command->edited = edited != 0;
    command->urlParams = urlParams;
    const std::string id = GenerateMessageID();
    command->chatMsgId = id;
    command->chatId = v->currentChat ? v->currentChat->mid : std::string();
    command->quoteData = quoteData;
    SendUpCommand(std::move(command));
    v->ResetAutoStudy();
    v->faqAnswerFlag = false;
    v->faqAnswerInInput = false;

    VChatItems* chat = v->currentChat;
    if (!chat) return;
    AddFaqLoreItem(chat, OwnItem(id), answer, quoteData);
}

void BusinessAgent::ActionShowLoginPage(const std::string& operatorId, const std::string& vid) {
    AgentTrace trace("BusinessAgent::ActionShowLoginPage", __LINE__);
    Visitor* v = GetCurVisitor();
    if (!v || !v->currentChat) {
        LOG_WARN("ActionShowLoginPage", "abnormal return:visitor or chats is null");
        return;
    }
    SendUpCommand(std::make_unique<ShowLoginPage>(SessionID, operatorId, vid));
    v->currentChat->AddTextItem(SystemItem(), SendText("10161", "您推送了一个登录页面"), "", "", "", "");
}

void BusinessAgent::ActionPushJsonInformation(Visitor* visitor, const std::string& msgType,
                                              const std::string& json) {
    AgentTrace trace("BusinessAgent::ActionPushJsonInformation", __LINE__);
    if (!visitor) {
        LOG_WARN("ActionPushJsonInformation", "The v is NULL !");
        return;
    }
    auto command = std::make_unique<CPushJsonInformation>(visitor->id, visitor->channelType, msgType, json);
    const std::string id = GenerateMessageID();
    command->chatMsgId = id;
    SendUpCommand(std::move(command));
    if (visitor->currentChat) visitor->currentChat->AddJsonItem(OwnItem(id), msgType, json, "", "", "");
}

void BusinessAgent::ActionPushXhsCard(Visitor* visitor, const std::string& card) {
    AgentTrace trace("BusinessAgent::ActionPushXhsCard", __LINE__);
    if (!visitor) {
        LOG_WARN("ActionPushXhsCard", "The v is NULL !");
        return;
    }
    auto command = std::make_unique<PushXhsCardMsg>(visitor->id, visitor->channelType, card);
    const std::string id = GenerateMessageID();
    command->chatMsgId = id;
    SendUpCommand(std::move(command));
    if (visitor->currentChat) visitor->currentChat->AddJsonItem(OwnItem(id), "cardMsg", card, "", "", "");
}

void BusinessAgent::ActionTyping() {
    AgentTrace trace("BusinessAgent::ActionTyping", __LINE__);
    Visitor* v = GetCurVisitor();
    if (!v) {
        LOG_WARN("ActionTyping", "abnormal return:visitor is null");
        return;
    }
    SendUpCommand(std::make_unique<Typing>(v->id));
}

void BusinessAgent::ActionSetViewInstantTyping(bool view) {
    AgentTrace trace("BusinessAgent::ActionSetViewInstantTyping", __LINE__);
    // The slot belongs to the user-interface thread; the receiver's re-login call only queues.
    SendUpCommand(std::make_unique<SetViewInstantTyping>(view));
}

void BusinessAgent::ActionSendMsgToOperator(const OpChatID& target, const std::string& text,
                                            const std::string& showText, bool callMessage) {
    AgentTrace trace("BusinessAgent::ActionSendMsgToOperator", __LINE__);
    const std::string id = GenerateMessageID();
    if (!text.empty()) {
        auto command = std::make_unique<SendMsgToOperator>(target.id, text, target.id, target.kind);
        command->chatMsgId = id;
        command->callMessage = callMessage;
        SendUpCommand(std::move(command));
    }
    GetOpChatItems(target)->AddTextItem(OwnItem(id, text.empty() ? SendStatus::Success : SendStatus::Sending),
                                        showText, "", "", "");
}

}  // namespace Quillmead::Vostrel
