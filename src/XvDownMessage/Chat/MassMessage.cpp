/*
 * Records a bulk message in the chat of one visitor. ContinueRestore copies the attributes and the
 * element's text into the fields; ProcessMsg then looks the visitor up by vid and adds one
 * operator item to its current chat. Without an agent, a visitor or a current chat nothing is
 * added.
 */
#include "XvDownMessage/Chat/MassMessage.h"

#include "XvDownMessage/DownMsgUtil.h"
#include "agent/AgentFaces.h"
#include "agent/AgentLookup.h"
#include "model/ChatItem.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "runtime/AnswerLog.h"
#include "runtime/Loger.h"
#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(MassMessage, 8111)

void MassMessage::ContinueRestore(const Xml::XmlNode& element) {
    static constexpr const char* kCat = "MassMessage::ContinueRestore";
    vid = element.ReadAttributeString("vid");
    channelType = element.ReadAttributeString("channelType");
    massMsgOpId = element.ReadAttributeString("massMsgOpId");
    massMsgOpName = element.ReadAttributeString("massMsgOpName");
    chatMsgId = element.ReadAttributeString("chatMsgId");
    tm = DownMsg::Int64(element, "tm", 0, kCat);
    sendTime = DownMsg::Int64(element, "sendTime", 0, kCat);
    content = element.Value();
}

void MassMessage::ProcessMsg() {
    static constexpr const char* kCat = "MassMessage::ProcessMsg";
    const AgentFaces agent = DownMsg::Agent(kCat);
    if (!agent) return;
    Visitor* v = agent.lookup->GetVisitorByID(vid);
    if (!v || !v->currentChat) {
        AnswerLog::Warn(kCat, "NULL == v || NULL == v->Chats");
        return;
    }
    SendInfo info;
    info.authorKind = ChatAuthor::Operator;
    info.authorId = massMsgOpId;
    info.chatMsgId = chatMsgId;
    // The item is dated with sendTime; the tm read from the same element is not used here.
    info.time = sendTime;
    info.authorName = massMsgOpName;
    // Success from the start, because the message reaches this client already sent.
    info.status = SendStatus::Success;
    v->currentChat->AddMassMessageItem(info, content, "");
}

}  // namespace Quillmead::Vostrel
