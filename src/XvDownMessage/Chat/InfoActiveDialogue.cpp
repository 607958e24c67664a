#include "XvDownMessage/Chat/InfoActiveDialogue.h"

#include "XvDownMessage/DownMsgUtil.h"
#include "XvDownMessage/Visitor/VisitorMsgUtil.h"
#include "agent/AgentFaces.h"
#include "agent/AgentLookup.h"
#include "model/ChatItem.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "runtime/Loger.h"
#include "session/MessageRegistry.h"
#include "session/Operator.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(InfoActiveDialogue, 8094)

void InfoActiveDialogue::ContinueRestore(const Xml::XmlNode& element) {
    vid = element.ReadAttributeString("vid");
    status = element.ReadAttributeString("status");
    content = element.ReadAttributeString("content");
    isWelcome = DownMsg::Int(element, "isWelcome", 0, "InfoActiveDialogue StrToInt exception");
    chatMsgId = element.ReadAttributeString("chatMsgId");
    autoReplyType = element.ReadAttributeString("autoReplyType");
}

void InfoActiveDialogue::ProcessMsg() {
    static constexpr const char* kCat = "XV_D_TYPE_OPERATORACTIVEDIALOGUE";
    AgentFaces agent;
    Visitor* v = VisitorMsg::ChattingVisitor(vid, kCat, agent, true);
    if (!v) return;
    SendInfo info;
    info.authorKind = isWelcome == 1   ? ChatAuthor::Welcome
                      : isWelcome == 2 ? ChatAuthor::SecondWelcome
                                       : ChatAuthor::Operator;
    if (Operator* me = agent.lookup->GetLoginOperator()) info.authorId = me->id;
    info.chatMsgId = chatMsgId;
    info.time = tm;
    info.status = SendStatus::Success;
    v->currentChat->AddTextItem(info, content, "", "", autoReplyType, "");
}

}  // namespace Quillmead::Vostrel
