#include "XvDownMessage/Chat/JoinEndMsg_OperatorToChater_ForOperator.h"

#include "Common/StringUtil.h"
#include "XvDownMessage/Chat/ChatMsgUtil.h"
#include "XvDownMessage/DownMsgUtil.h"
#include "XvDownMessage/Visitor/VisitorMsgUtil.h"
#include "agent/AgentFaces.h"
#include "agent/AgentLookup.h"
#include "model/ChatItem.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "runtime/AnswerLog.h"
#include "runtime/Loger.h"
#include "runtime/PayloadRecords.h"
#include "session/MessageRegistry.h"
#include "session/Operator.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(JOINEDMSG_OPERATORTOCHATER_FOROPERATOR, 853)

void JOINEDMSG_OPERATORTOCHATER_FOROPERATOR::ContinueRestore(const Xml::XmlNode& element) {
    vid = element.ReadAttributeString("vid");
    oid = element.ReadAttributeString("oid");
    na = element.ReadAttributeString("na");
    content = StringUtil::ReplaceAll(DownMsg::InnerXml(element), "\r\n", "<br/>");
    chatMsgId = element.ReadAttributeString("chatMsgId");
    autoReplyType = element.ReadAttributeString("autoReplyType");
    quoteData = VisitorMsg::DecodeQuoteData(element.ReadAttributeString("quoteData"));
}

void JOINEDMSG_OPERATORTOCHATER_FOROPERATOR::ProcessMsg() {
    static constexpr const char* kCat =
        "JOINEDMSG_OPERATORTOCHATER_FOROPERATOR::ProcessMsg XV_D_TYPE_JOINEDMSG_OPERATORTOCHATER_FOROPERATOR";
    const AgentFaces agent = DownMsg::Agent(kCat);
    if (!agent) return;
    Visitor* v = agent.lookup->GetVisitorByID(vid);
    Operator* op = agent.lookup->GetOperatorByID(oid);
    if (!v) {
        AnswerLog::Warn(kCat, "visitor is null");
        return;
    }
    if (!VisitorMsg::InChat(*v, kCat)) return;
    if (!op) {
        AnswerLog::Warn(kCat, "op is null");
        return;
    }
    v->awaitingReply = true;
    SendInfo info;
    info.authorKind = ChatAuthor::Operator;
    info.authorId = oid;
    info.chatMsgId = chatMsgId;
    info.time = tm;
    info.status = SendStatus::Success;
    v->currentChat->AddTextItem(info, content, "", "", autoReplyType, quoteData);
    ChatMsg::Notify(agent, 9, v->id, OpChatID{}, ChatMsg::Text("10158", "客服") + " " + op->name, content,
                    v->GetNewMsgCount());
}

}  // namespace Quillmead::Vostrel
