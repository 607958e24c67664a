#include "XvDownMessage/Chat/JsonToOperatorMsg.h"

#include "Common/StringUtil.h"
#include "XvDownMessage/Chat/ChatMsgUtil.h"
#include "XvDownMessage/Chat/HistoryMsgContent.h"
#include "XvDownMessage/DownMsgUtil.h"
#include "XvDownMessage/Visitor/VisitorMsgUtil.h"
#include "agent/AgentEvents.h"
#include "agent/AgentFaces.h"
#include "model/ChatItem.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "runtime/Loger.h"
#include "runtime/PayloadRecords.h"
#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(JsonToOperatorMsg, 8083)

namespace {
constexpr const char* kJsonToOperatorCat = "JsonToOperatorMsg::ProcessMsg";

// The card name of a card kind, "" for a kind without a card notice.
std::string CardName(const std::string& msgType) {
    if (msgType == "goods") return ChatMsg::Text("10148", "商品信息");
    if (msgType == "order") return ChatMsg::Text("10149", "订单信息");
    if (HistoryMsgContent::IsJsonCardMsgType(msgType)) return ChatMsg::Text("10214", "卡片消息");
    return "";
}
}  // namespace

std::string JsonToOperatorMsg::OneLine(const std::string& text) {
    std::string out = StringUtil::ReplaceAll(text, "\n", "");
    out = StringUtil::ReplaceAll(out, "\r", "");
    return StringUtil::ReplaceAll(out, "\t", "");
}

void JsonToOperatorMsg::ContinueRestore(const Xml::XmlNode& element) {
    vid = element.ReadAttributeString("vid");
    chatMsgId = element.ReadAttributeString("chatMsgId");
    role = element.ReadAttributeString("role");
    author = element.ReadAttributeString("author");
    msgType = element.ReadAttributeString("msgType");
    urlId = element.ReadAttributeString("urlId");
    nickName = StringUtil::Trim(element.ReadAttributeString("nickName"));
    nickNameSuffix = StringUtil::Trim(element.ReadAttributeString("nickNameSuffix"));
    isSelf = DownMsg::IsOne(element, "isSelf");
    opSendType = element.ReadAttributeString("opSendType");
    ignoreWaitTime = DownMsg::IsOne(element, "ignoreWaitTime");
    receiverRole = element.ReadAttributeString("receiverRole");
    content = OneLine(element.Value());
}

namespace {

// The message's author kind by its role, with the author's id and shown name.
int JsonMessageAuthor(const JsonToOperatorMsg& m, Visitor* v, std::string& authorId,
                      std::string& authorName) {
    authorName = m.author;
    if (m.opSendType == "1") authorName = ChatMsg::Text("10210", "小红书账号中回复");
    if (m.opSendType == "2") authorName = ChatMsg::Text("10211", "抖音账号中回复");
    int kind = ChatAuthor::Visitor;
    if (m.role == "visitor") {
        kind = m.receiverRole == "robot" ? ChatAuthor::ImVisitor : ChatAuthor::Visitor;
        authorId = m.vid;
        authorName = v->GetDisplayName();
    } else if (m.role == "robot") {
        kind = ChatAuthor::Robot;
    } else if (m.role == "system") {
        kind = ChatAuthor::System;
    } else if (m.role == "operator") {
        kind = ChatAuthor::Operator;
        authorId = m.vid;  // the visitor's id, as the service expects it back
    } else {
        authorName = v->GetDisplayName();
    }
    return kind;
}

}  // namespace

void JsonToOperatorMsg::ProcessMsg() {
    AgentFaces agent;
    Visitor* v = VisitorMsg::ChattingVisitor(vid, kJsonToOperatorCat, agent);
    if (!v) return;
    std::string authorId;
    std::string authorName;
    std::string msgId;
    std::string summary;
    const int kind = JsonMessageAuthor(*this, v, authorId, authorName);
    std::string body = content;
    auto notify = [&](const std::string& title, const std::string& text) {
        ChatMsg::Notify(agent, 9, v->id, OpChatID{}, title, text, v->GetNewMsgCount());
        summary = text;
    };
    const std::string visitorTitle = ChatMsg::Text("10157", "访客") + " " + v->GetDisplayName();
    if (msgType == "goodsIntro") {
        msgId = urlId;
        if (kind == ChatAuthor::Visitor) notify(visitorTitle, "[" + ChatMsg::Text("10148", "商品信息") + "]");
    } else {
        msgId = chatMsgId;
        const std::string title =
            kind == ChatAuthor::Operator ? ChatMsg::Text("10158", "客服") + " " + author : visitorTitle;
        const std::string card = CardName(msgType);
        if (!card.empty()) {
            notify(title, "[" + card + "]");
        } else if (msgType == "miniProgram") {
            summary = ChatMsg::Text("10189", "[小程序]");
        } else if (msgType == "text") {
            body = agent.events->ConvertFaces(body, v->IsBcpChat() ? v->GetBcpChatKey() : v->channelType);
        } else if (msgType == "cardMsg") {
            notify(opSendType == "1" || opSendType == "2" ? authorName : title,
                   ChatMsg::Text("10207", "[卡片]"));
        }
    }
    SendInfo info;
    info.authorKind = kind;
    info.authorId = authorId;
    info.chatMsgId = msgId;
    info.time = tm;
    info.authorName = v->IsWeCom() && IsVisitorAuthorKind(kind) ? nickName : authorName;
    info.status = SendStatus::Success;
    info.ignoreWaitTime = ignoreWaitTime;
    if (v->IsGroupChat() && !isSelf) info.nickNameSuffix = nickNameSuffix;
    if (isSelf) {
        info.authorKind = ChatAuthor::ImCompanySide;
        info.authorId.clear();
    }
    v->currentChat->AddJsonItem(info, msgType, body, receiverRole, summary, "");
}

}  // namespace Quillmead::Vostrel
