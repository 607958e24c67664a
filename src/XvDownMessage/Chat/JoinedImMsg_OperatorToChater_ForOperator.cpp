#include "XvDownMessage/Chat/JoinedImMsg_OperatorToChater_ForOperator.h"

#include "Common/EncodingUtil.h"
#include "Common/StringUtil.h"
#include "XvDownMessage/Chat/ChatMsgUtil.h"
#include "XvDownMessage/DownMsgUtil.h"
#include "XvDownMessage/Visitor/ImChatToOperatorMsg.h"
#include "XvDownMessage/Visitor/VisitorMsgUtil.h"
#include "agent/AgentEvents.h"
#include "agent/AgentFaces.h"
#include "agent/AgentLookup.h"
#include "agent/AgentUpdates.h"
#include "model/ChatItem.h"
#include "model/TextUtils.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "runtime/AnswerLog.h"
#include "runtime/Loger.h"
#include "runtime/PayloadRecords.h"
#include "session/MessageRegistry.h"
#include "session/Operator.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(JoinedImMsg_OperatorToChater_ForOperator, 8043)

namespace {

constexpr const char* kJoinedImCat = "JoinedImMsg_OperatorToChater_ForOperator";

// The chat notice of a message; without the operator only a labelled message has a title.
void SendNotify(const AgentFaces& agent, const std::string& oid, const std::string& text, const OpChatID& key,
                const std::string& label, bool labelled) {
    Operator* op = agent.lookup->GetOperatorByID(oid);
    if (!op && !labelled) {
        AnswerLog::Warn("JoinedImMsg_OperatorToChater_ForOperator SendNotify", "op is NULL!");
        return;
    }
    const std::string title = labelled ? label : ChatMsg::Text("10158", "客服") + " " + (op ? op->name : "");
    ChatMsg::Notify(agent, 4, oid, key, title, text, 0);
}

}  // namespace

std::string JoinedImMsg_OperatorToChater_ForOperator::ChannelLabel() const {
    if (opSendType == "1") return ChatMsg::Text("10210", "小红书账号中回复");
    if (opSendType == "2") return ChatMsg::Text("10211", "抖音账号中回复");
    if (autoReplyType == "wecomWelcome") return ChatMsg::Text("10222", "企微加好友欢迎语");
    return "";
}

void JoinedImMsg_OperatorToChater_ForOperator::ContinueRestore(const Xml::XmlNode& element) {
    static constexpr const char* kRead = "JoinedImMsg_OperatorToChater_ForOperator::ContinueRestore";
    vid = element.ReadAttributeString("vid");
    oid = element.ReadAttributeString("oid");
    na = element.ReadAttributeString("na");
    type = element.ReadAttributeString("type");
    mediaUrl = ChatMsg::WebAddress(
        StringUtil::ReplaceAll(element.ReadAttributeString("mediaUrl"), "&amp;", "&"), kRead);
    mediaImgUrl = StringUtil::ReplaceAll(
        DecodeHelper::Decode2URLParamValue(element.ReadAttributeString("mediaImgUrl")), "&amp;", "&");
    fsz = element.ReadAttributeString("fsz");
    fileName = element.ReadAttributeString("fileName");
    recognition = element.ReadAttributeString("recognition");
    mediaTime = DownMsg::Int(element, "mediaTime", 0,
                             "JoinedImMsg_OperatorToChater_ForOperator 8 StrToInt exception");
    chatMsgId = element.ReadAttributeString("chatMsgId");
    autoReplyType = element.ReadAttributeString("autoReplyType");
    quoteData = VisitorMsg::DecodeQuoteData(element.ReadAttributeString("quoteData"));
    opSendType = element.ReadAttributeString("opSendType");
    if (type == "0") {
        content = DownMsg::InnerXml(element);
    } else if (type == "4") {
        ChatMsg::ReadArticles(element, titles, picUrls, clickUrls, descriptions, kRead);
    }
}

std::string JoinedImMsg_OperatorToChater_ForOperator::PreparedText(const AgentFaces& agent,
                                                                   const Visitor& v) const {
    std::string text = content;
    if (StringUtil::LowerCase(v.channelType) == "qq") text = StringUtil::ReplaceAll(text, "&quot;", "\"");
    text = ImChatToOperatorMsg::ReplaceCustomEmoticon(
        text, ChatMsg::Text("10030", "[对方向您发送了一个自定义IM表情]"));
    text = agent.updates->WrapVisitorMsgToHtml(text);
    text = agent.events->ConvertFaces(text, v.IsBcpChat() ? v.GetBcpChatKey() : v.channelType);
    return text;
}

void JoinedImMsg_OperatorToChater_ForOperator::ProcessMsg() {
    const AgentFaces agent = DownMsg::Agent(kJoinedImCat);
    if (!agent) return;
    Visitor* v = VisitorMsg::FindByIdOrAccount(agent, vid);
    Operator* op = agent.lookup->GetOperatorByID(oid);
    if (!v) {
        AnswerLog::Warn(kJoinedImCat, "visitor not find");
        return;
    }
    const std::string label = ChannelLabel();
    const bool labelled = !label.empty();
    if (!op && !labelled) {
        AnswerLog::Warn(kJoinedImCat, "op is null");
        return;
    }
    if (!VisitorMsg::InChat(*v, kJoinedImCat)) return;
    v->awaitingReply = true;
    SendInfo info;
    info.authorKind = ChatAuthor::Operator;
    info.authorId = oid;
    info.chatMsgId = chatMsgId;
    info.time = tm;
    info.authorName = label;
    info.status = SendStatus::Success;
    const OpChatID key{1, op ? op->id : std::string()};
    VChatItems* chat = v->currentChat;
    auto notify = [&](const std::string& text) { SendNotify(agent, oid, text, key, label, labelled); };
    if (type == "0") {
        const std::string text = PreparedText(agent, *v);
        notify(ReplaceEmojiInText(text, ChatMsg::Text("10192", "[表情]")));
        chat->AddTextItem(info, text, "", "", autoReplyType, quoteData);
    } else if (type == "1") {
        notify("客服发送图片给您");
        chat->AddImageItem(info, mediaUrl, "", "", "", quoteData);
    } else if (type == "2") {
        notify("客服发送语音给您");
        chat->AddVoiceItem(info, mediaUrl, recognition, mediaTime, "", false, quoteData);
    } else if (type == "3") {
        notify("客服发送视频给您");
        chat->AddVideoItem(info, mediaUrl, mediaImgUrl, "", quoteData);
    } else if (type == "4") {
        std::vector<STR_IMAGE_ATTRIBUTE> entries;
        auto at = [](const std::vector<std::string>& list, size_t i) {
            return i < list.size() ? list[i] : std::string();
        };
        for (size_t i = 0; i < titles.size(); ++i) {
            const std::string link = at(clickUrls, i);
            entries.push_back(STR_IMAGE_ATTRIBUTE{titles[i], at(picUrls, i),
                                                  link.empty() ? STR_IMAGE_ATTRIBUTE::kNoLink : link,
                                                  at(descriptions, i)});
        }
        notify("客服发送图文给您");
        chat->AddTextImageItem(info, entries, "", quoteData);
    } else if (type == "5") {
        SendNotify(agent, oid, "客服发送文件给您", key, "", false);
        chat->AddFileItem(info, StringUtil::Trim(mediaUrl), fileName, StringUtil::StrToIntDef(fsz, 0), 0, 0,
                          quoteData);
    }
}

}  // namespace Quillmead::Vostrel
