// The agent requests that live beside its state: taking over and joining chats, the FAQ file,
// operator list, chat counts and notice settings, questionnaires, media sends to channel
// visitors, video-chat notices, history, withdrawal, assistant switch, verification code,
// custom emoticons, Excel transfers and the assistant's automatic search.

#include <map>
#include <memory>

#include "Common/HtmlHelper.h"
#include "Common/HtmlSanitizer.h"
#include "Common/ParamString.h"
#include "Common/language/AppLanguage.h"
#include "XvDownMessage/Chat/VideoChatPageCall.h"
#include "XvUpCommand/Assistant/FreshChatAndCallNumber.h"
#include "XvUpCommand/Assistant/IASwitch.h"
#include "XvUpCommand/Assistant/SendAutoSearchCommand.h"
#include "XvUpCommand/Chat/GetHistoryMessage.h"
#include "XvUpCommand/Chat/HoldUpChatting.h"
#include "XvUpCommand/Chat/InsertChatting.h"
#include "XvUpCommand/Chat/SendVisitorForm.h"
#include "XvUpCommand/Chat/WithdrawMessage.h"
#include "XvUpCommand/Knowledge/GetEmotion.h"
#include "XvUpCommand/Knowledge/GetFaqFile.h"
#include "XvUpCommand/Knowledge/UploadEmotion.h"
#include "XvUpCommand/Knowledge/UploadExcel.h"
#include "XvUpCommand/Operator/GetOperatorList.h"
#include "XvUpCommand/Operator/RefreshVerificationCode.h"
#include "XvUpCommand/Operator/SetNotify.h"
#include "XvUpCommand/Visitor/SendAppletMsgToIm.h"
#include "XvUpCommand/Visitor/SendNewsMsgToIm.h"
#include "XvUpCommand/Visitor/SendVoiceMsgToIm.h"
#include "agent/BusinessAgent.h"
#include "model/MsgTextImage.h"
#include "model/TextUtils.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "model/VisitorTypes.h"
#include "runtime/Dispatch.h"
#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

namespace {

// Joining and intercepting another operator's chat need their rights (kRightInsert,
// kRightIntercept), whatever the window offers.

bool HoldsChatRight(const BusinessAgent& agent, std::size_t flag) {
    const Operator* me = agent.LoginOperator.get();
    return me && (me->type == OperatorType::Administrator || me->rights.Has(flag));
}

std::string RequestText(const char* key, const char* def) {
    return AppLanguage::GetInstance()->GetText("String", key, def);
}

// The key under which the service knows a visitor: the recognised id of a channel visitor.
std::string VisitorKey(const Visitor* v) {
    return IsImChannelType(v->channelType) ? v->GetRecognizedId() : v->id;
}

// The element id of each visitor's incoming video request, kept from the request notice to the
// withdrawal or time-out notice that rewrites it.
std::map<std::string, std::string>& PendingVideoRequests() {
    static std::map<std::string, std::string> ids;
    return ids;
}

// The operator's own pending request element; no part of the program creates one yet.
std::string g_pendingVideoRequestId;

std::string Grey(const std::string& html) {
    return "<font size='3' color='#999999'>" + html + "</font>";
}

}  // namespace

// ---------------------------------------------------------------- taking over and joining

void BusinessAgent::ActionHoldUpChatting(const std::string& vid) {
    AgentTrace trace("BusinessAgent::ActionHoldUpChatting", __LINE__);
    Visitor* v = GetVisitorByID(vid);
    Operator* owner = v && v->currentChat ? v->currentChat->GetOperator() : nullptr;
    if (!owner) {
        LOG_WARN("ActionHoldUpChatting", "abnormal return:ptr is null");
        return;
    }
    if (!HoldsChatRight(*this, kRightIntercept)) {
        LOG_WARN("ActionHoldUpChatting", "abnormal return:no right to intercept chats");
        return;
    }
    (new HoldUpChatting(VisitorKey(v), owner->id, v->channelType, v->id))->ToSend();
    ChangeVisitorState(v, VisitorState::JoinPending);
}

void BusinessAgent::ActionInsertChatting(const std::string& vid) {
    AgentTrace trace("BusinessAgent::ActionInsertChatting", __LINE__);
    Visitor* v = GetVisitorByID(vid);
    Operator* owner = v && v->currentChat ? v->currentChat->GetOperator() : nullptr;
    if (!owner) {
        LOG_WARN("ActionInsertChatting", "abnormal return:ptr is null");
        return;
    }
    if (v->state == VisitorState::JoinPending) return;
    if (!HoldsChatRight(*this, kRightInsert)) {
        LOG_WARN("ActionInsertChatting", "abnormal return:no right to join chats");
        return;
    }
    // The transcript is emptied by the command's reply, once the service has accepted: a
    // refused insert leaves the operator's view of the chat as it was.
    (new InsertChatting(VisitorKey(v), owner->id, v->channelType, v->id))->ToSend();
    ChangeVisitorState(v, VisitorState::JoinPending);
}

// ---------------------------------------------------------------- FAQ file, operator list, counts, notices

void BusinessAgent::ActionGetFaqFile(const std::string& timeStamp, int kind) {
    AgentTrace trace("BusinessAgent::ActionGetFaqFile", __LINE__);
    (new GetFaqFile(timeStamp, kind))->ToSend();
}

void BusinessAgent::ActionGetOperatorList() {
    AgentTrace trace("BusinessAgent::ActionGetOperatorList", __LINE__);
    (new GetOperatorList(SessionID, LoginOperator ? LoginOperator->id : std::string(), OperatorListVersion))
        ->ToSend();
}

void BusinessAgent::ActionFreshChaterCount() {
    AgentTrace trace("BusinessAgent::ActionFreshChaterCount", __LINE__);
    (new FreshChatAndCallNumber())->ToSend();
}

void BusinessAgent::ActionSetNotfiy(bool sound, bool bubble, bool emailNotice) {
    (new SetNotify(sound, bubble, emailNotice))->ToSend();
}

// ---------------------------------------------------------------- questionnaires

namespace {

// The pushed form's chat line says "sending" until the command's reply says how it went.
template <typename Command>
void SendForm(BusinessAgent& agent, const char* tag, const char* key, const char* def) {
    AgentTrace trace(tag, __LINE__);
    Visitor* v = agent.GetCurVisitor();
    if (!v || !v->currentChat) {
        LOG_WARN(tag, "abnormal return:visitor is null");
        return;
    }
    auto* command = new Command(v->id, v->channelType);
    command->chatMsgId = agent.GenerateMessageID();
    SendInfo info;
    info.authorKind = ChatAuthor::System;
    info.chatMsgId = command->chatMsgId;
    info.status = SendStatus::Sending;
    v->currentChat->AddTextItem(info, RequestText(key, def), "", "", "", "");
    command->ToSend();
}

}  // namespace

void BusinessAgent::ActionSendQuestionary() {
    SendForm<SendQuestionary>(*this, "ActionSendQuestionary", "10084", "您推送了一个调查表");
}

void BusinessAgent::ActionSendCollectInfoTable() {
    SendForm<SendCollectInfoTable>(*this, "ActionSendCollectInfoTable", "10085", "您推送了一个信息收集表");
}

// ---------------------------------------------------------------- media to channel visitors

namespace {

SendInfo SendingItem(BusinessAgent& agent, const std::string& chatMsgId) {
    return agent.OwnItem(chatMsgId);
}

bool AssistantAllows(BusinessAgent& agent, Visitor* v) {
    return agent.PassAssistantGate(v);
}

}  // namespace

void BusinessAgent::ActionSendVoiceMsgToIm(Visitor* visitor, const std::string& kind,
                                           const std::string& mediaId, const std::string& fileSize,
                                           const std::string& filePath) {
    AgentTrace trace("BusinessAgent::ActionSendVoiceMsgToIm", __LINE__);
    if (!visitor || !visitor->currentChat) {
        LOG_WARN("ActionSendVoiceMsgToIm", "abnormal return:visitor is null");
        return;
    }
    if (!AssistantAllows(*this, visitor)) return;
    const std::string id = GenerateMessageID();
    auto* command = new SendVoiceMsgToIm(SessionID, LoginOperator ? LoginOperator->id : "", visitor->id,
                                         visitor->channelType, visitor->GetImAccount(), visitor->tim, kind,
                                         mediaId, fileSize, filePath, LoginRid, id);
    command->chatMsgId = id;
    command->ToSend();
    visitor->currentChat->AddVoiceItem(SendingItem(*this, id), "", "", 0, "", true, "");
}

void BusinessAgent::ActionSendNewsMsgToIm(Visitor* visitor, const std::vector<std::string>& titles,
                                          const std::vector<std::string>& picUrls,
                                          const std::vector<std::string>& clickUrls,
                                          const std::vector<std::string>& descriptions) {
    AgentTrace trace("BusinessAgent::ActionSendNewsMsgToIm", __LINE__);
    if (!visitor || !visitor->currentChat) {
        LOG_WARN("ActionSendNewsMsgToIm", "abnormal return:visitor is null");
        return;
    }
    if (!AssistantAllows(*this, visitor)) return;
    const std::string id = GenerateMessageID();
    auto* command = new SendNewsMsgToIm(SessionID, LoginOperator ? LoginOperator->id : "", visitor->id,
                                        visitor->channelType, visitor->GetImAccount(), visitor->tim, LoginRid,
                                        titles, picUrls, clickUrls, descriptions);
    command->chatMsgId = id;
    command->ToSend();
    std::vector<STR_IMAGE_ATTRIBUTE> articles;
    for (size_t i = 0; i < titles.size(); ++i) {
        STR_IMAGE_ATTRIBUTE a;
        a.title = titles[i];
        a.picUrl = i < picUrls.size() ? picUrls[i] : "";
        a.link = i < clickUrls.size() && !clickUrls[i].empty() ? clickUrls[i] : STR_IMAGE_ATTRIBUTE::kNoLink;
        a.description = i < descriptions.size() ? descriptions[i] : "";
        articles.push_back(a);
    }
    // The item goes into the chat of the visitor the news went to.
    visitor->currentChat->AddTextImageItem(SendingItem(*this, id), articles, "", "");
}

void BusinessAgent::ActionSendAppletMsgToIm(Visitor* visitor, const std::string& mediaId,
                                            const std::string& appName, const std::string& picUrl,
                                            bool externalMaterial, const std::string& title,
                                            const std::string& pagePath) {
    AgentTrace trace("BusinessAgent::ActionSendAppletMsgToIm", __LINE__);
    if (!visitor || !visitor->currentChat) {
        LOG_WARN("ActionSendAppletMsgToIm", "abnormal return:visitor is null");
        return;
    }
    if (!AssistantAllows(*this, visitor)) return;
    const std::string id = GenerateMessageID();
    auto* command = new SendAppletMsgToIm(
        SessionID, LoginOperator ? LoginOperator->id : "", visitor->channelType, visitor->GetImAccount(),
        visitor->tim, LoginRid, mediaId, externalMaterial, title, pagePath, appName, picUrl);
    command->chatMsgId = id;
    command->ToSend();
    visitor->currentChat->AddAppletItem(SendingItem(*this, id), appName, picUrl, "", "");
}

// ---------------------------------------------------------------- video-chat notices

namespace {

// What a video-chat state change shows: the chat's notice line, the page call that changes an
// earlier notice, and the listener's argument and element id.
struct VideoChatNotice {
    std::string notice;
    std::string pageCall;
    std::string hookArg = "-1";
    std::string hookElement;
};

// A visitor's request (state 2): the notice with its accept and refuse links, under an element
// id kept for the request's end.
void VideoChatRequestNotice(const std::string& vid, VideoChatNotice& out) {
    const std::string safeVid = HtmlSanitizer::EscapeText(vid);
    auto esc = [](const std::string& t) { return HtmlSanitizer::EscapeText(t); };
    std::string& notice = out.notice;
    std::string& hookElement = out.hookElement;
    auto& pending = PendingVideoRequests();
    const std::string elementId = std::to_string(GetRandomNumber(0, 9999));
    pending[vid] = elementId;
    hookElement = elementId;
    const std::string accept =
        HtmlHelper::MakeAnchorHtml(esc(RequestText("10095", "接受")), "@Pc@44Accept", "accept", "44");
    const std::string refuse =
        HtmlHelper::MakeAnchorHtml(esc(RequestText("10096", "拒绝")), "@Pc@44Refuse", "refuse", "44");
    notice = "<font id='" + elementId + "' size='3' color='#000000'>" +
             Util::ParamString::FillParams(
                 esc(RequestText("10094", "访客(0)请求与你语音视频对话,请选择(1)或(2)该请求!")), safeVid,
                 accept, refuse, "") +
             "</font>";
}

// The end of a visitor's request: cancelled (3) or not answered in time (7).
void VideoChatRequestEnd(const std::string& vid, int type, VideoChatNotice& out) {
    auto esc = [](const std::string& t) { return HtmlSanitizer::EscapeText(t); };
    std::string& notice = out.notice;
    std::string& pageCall = out.pageCall;
    auto& pending = PendingVideoRequests();
    auto it = pending.find(vid);
    const std::string elementId = it == pending.end() ? std::string() : it->second;
    if (it != pending.end()) pending.erase(it);
    const std::string requestText =
        type == 3 ? Util::ParamString::FillParams(
                        RequestText("10097", "访客(0)请求与你语音视频对话,请选择接受或拒绝该请求!"), vid)
                  : Util::ParamString::FillParams(
                        RequestText("10097", "访客(0)请求你语音视频对话,请选择接受或拒绝该请求."), vid);
    pageCall = VideoChatPageCall::Build(elementId, requestText);
    notice = type == 3 ? Grey(esc(RequestText("10098", "访客取消了语音视频对话!")))
                       : Grey(esc(RequestText("10100", "您未响应访客的语音视频请求,请求已自动取消!")));
}

VideoChatNotice MakeVideoChatNotice(const std::string& vid, const std::string& videoUrl,
                                    const std::string& content, int type) {
    // Every text is escaped before it becomes markup; earlier notices change through a page
    // call, never through script inside the chat content.
    auto esc = [](const std::string& t) { return HtmlSanitizer::EscapeText(t); };
    VideoChatNotice out;
    std::string& notice = out.notice;
    std::string& pageCall = out.pageCall;
    std::string& hookArg = out.hookArg;
    switch (type) {
        case 0:
        case 1:
            pageCall = VideoChatPageCall::Build(
                g_pendingVideoRequestId, RequestText("10090", "语音视频请求已经发送,请等待访客接受或拒绝!") +
                                             "[" + RequestText("10091", "取消语音视频请求") + "]");
            notice = type == 0 ? Grey(esc(RequestText("10092", "访客拒绝了您的语音视频请求!")))
                               : Grey(esc(RequestText("10093", "访客接受了您的语音视频请求!")));
            if (type == 1) hookArg = videoUrl;
            break;
        case 2:
            VideoChatRequestNotice(vid, out);
            break;
        case 3:
        case 7:
            VideoChatRequestEnd(vid, type, out);
            break;
        case 4:
            notice = esc(RequestText("10099", "访客开始与你语音视频对话!"));
            hookArg = videoUrl;
            break;
        case 5:
            notice = esc(RequestText("10098", "访客取消了语音视频对话!"));
            break;
        case 6:
            notice = HtmlSanitizer::Sanitize(content);
            break;  // the server's text, allow-listed
        default:
            break;
    }
    return out;
}

}  // namespace

void BusinessAgent::ActionVideoChatForOperatorMsg(const std::string& vid, const std::string& videoUrl,
                                                  const std::string& content, int type) {
    static constexpr const char* kCat = "BusinessAgent::ActionVideoChatForOperatorMsg";
    AgentTrace trace(kCat, __LINE__);
    Visitor* v = GetVisitorByID(vid);
    if (!v) {
        LOG_WARN("ActionVideoChatForOperatorMsg", "abnormal return:visitor is null");
        return;
    }
    if (type == 1 || type == 4) {
        v->videoChatAddress = videoUrl;
        v->videoChatContent = content;
        v->videoChatState = type;
    } else {
        v->videoChatAddress.clear();
        v->videoChatContent.clear();
        v->videoChatState = -1;
    }
    const VideoChatNotice made = MakeVideoChatNotice(vid, videoUrl, content, type);
    const std::string& notice = made.notice;
    const std::string& pageCall = made.pageCall;
    const std::string& hookArg = made.hookArg;
    const std::string& hookElement = made.hookElement;
    if (type >= 0 && type <= 7) {
        if (v->currentChat) {
            SendInfo info;
            info.authorKind = ChatAuthor::System;
            info.status = SendStatus::Success;
            // Only the client's own lines may offer the accept and refuse anchors.
            if (type == 6)
                v->currentChat->AddTextItem(info, notice, "", "", "", "");
            else
                v->currentChat->AddNoticeItem(info, notice);
        } else {
            LOG_WARN("__CheckPointer",
                     std::string("Function: ") + kCat + "\tLine: " + std::to_string(__LINE__));
        }
        VideoChatPageCall::Run(vid, pageCall);
        ::Listener* l = &Listener;
        dispatch_main(
            [l, vid, hookArg, hookElement] { l->OnVideoChatForOperator(vid, hookArg, hookElement); },
            std::string(kCat), false);
    }
    ::Listener* l = &Listener;
    dispatch_main([l] { l->OnVisitorListChanged(); }, std::string(kCat), false);
}

// ---------------------------------------------------------------- history, withdrawal, assistant,
// verification

void BusinessAgent::ActionGetHistoryMessage(Visitor* visitor, const std::string& msgId,
                                            const std::string& replyTarget, const std::string& im,
                                            const std::string& historyMinId, const int& flag,
                                            const std::string& tim, const int& replyKind) {
    AgentTrace trace("BusinessAgent::ActionGetHistoryMessage", __LINE__);
    if (!visitor || msgId.empty()) return;
    auto* command = new GetHistoryMessage(
        SessionID, LoginOperator ? LoginOperator->id : "", visitor->id, visitor->channelType, visitor->userId,
        visitor->cookieId, msgId, replyTarget, im, historyMinId, visitor->imTypeFlag, flag, "json", tim);
    command->replyKind = replyKind;
    command->unionId = visitor->unionId;
    command->ToSend();
}

void BusinessAgent::ActionWithdrawMessage(Visitor* visitor, const std::string& chatMsgId,
                                          const std::string& ownerId) {
    AgentTrace trace("BusinessAgent::ActionWithdrawMessage", __LINE__);
    if (!visitor) {
        LOG_WARN("ActionWithdrawMessage", "abnormal return:visitor is null");
        return;
    }
    (new WithdrawMessage(visitor->id, visitor->channelType, ownerId, chatMsgId))->ToSend();
}

void BusinessAgent::ActionSwitchIA(Visitor* visitor, const std::string& enable) {
    if (!visitor) {
        LOG_WARN("ActionSwitchIA", "abnormal return:visitor is null");
        return;
    }
    (new IASwitch(visitor->id, enable, visitor->channelType))->ToSend();
}

void BusinessAgent::ActionRefreshVerificationCode(const std::string& verKey) {
    (new RefreshVerificationCode(verKey))->ToSend();
}

// ---------------------------------------------------------------- emoticons and Excel

void BusinessAgent::ActionUploadOrDeleteEmotion(const std::string& size, const std::string& path,
                                                const std::string& type, const std::string& emotionId,
                                                std::function<void(bool ok)> done) {
    AgentTrace trace("BusinessAgent::ActionUploadOrDeleteEmotion", __LINE__);
    auto* command = new UploadEmotion(SessionID, LoginOperator ? LoginOperator->id : "", LoginRid, size, path,
                                      type, emotionId);
    command->onDone = std::move(done);
    command->ToSend();
}

void BusinessAgent::ActionGetThisEmotionIsNew(bool flag) {
    AgentTrace trace("BusinessAgent::ActionGetThisEmotionIsNew", __LINE__);
    (new GetEmotion(SessionID, LoginOperator ? LoginOperator->id : "", LoginRid, EmotionVersion, flag))
        ->ToSend();
}

void BusinessAgent::ActionUploadOrDownExcel(const std::string& processType, const std::string& excelType,
                                            const std::string& path, const std::string& skillId,
                                            int skillType) {
    AgentTrace trace("BusinessAgent::ActionUploadOrDownExcel", __LINE__);
    (new UploadExcel(SessionID, LoginOperator ? LoginOperator->id : "", LoginRid, processType, excelType,
                     path, skillId, skillType))
        ->ToSend();
}

// ---------------------------------------------------------------- automatic search

void BusinessAgent::SendAutoSearchCmd(bool enable) {
    auto* command = new SendAutoSearchCommand();
    command->enable = enable;
    command->OperatorId = LoginOperator ? LoginOperator->id : "";
    command->ToSend();
}

void BusinessAgent::FireAutoSearchCmdDone(bool success) {
    if (OnAutoSearchCmdDone) OnAutoSearchCmdDone(success);
}

}  // namespace Quillmead::Vostrel
