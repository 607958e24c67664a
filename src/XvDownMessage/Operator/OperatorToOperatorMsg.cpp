#include "XvDownMessage/Operator/OperatorToOperatorMsg.h"

#include "Common/language/AppLanguage.h"
#include "XvDownMessage/DownMsgUtil.h"
#include "agent/AgentEvents.h"
#include "agent/AgentFaces.h"
#include "agent/AgentLookup.h"
#include "agent/AgentRecords.h"
#include "model/ChatItem.h"
#include "model/OChatItems.h"
#include "runtime/AnswerLog.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "runtime/PayloadRecords.h"
#include "session/MessageRegistry.h"
#include "session/Operator.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(OperatorToOperatorMsg, 825)

void OperatorToOperatorMsg::ContinueRestore(const Xml::XmlNode& element) {
    fid = element.ReadAttributeString("fid");
    ttp = DownMsg::Int(element, "ttp", 0, "XvDownMessage 34 StrToInt exception");
    skillID = element.ReadAttributeString("skillID");
    const std::string kind = element.ReadAttributeString("totype");
    totype = kind.empty() ? 0 : DownMsg::IntOf(kind, 0, "XvDownMessage 35 StrToInt exception");
    chatMsgId = element.ReadAttributeString("chatMsgId");
    body = DownMsg::InnerXml(element);
}

void OperatorToOperatorMsg::ProcessMsg() {
    static constexpr const char* kCat = "OperatorToOperatorMsg::ProcessMsg";
    const AgentFaces agent = DownMsg::Agent(kCat);
    if (!agent) return;
    OpChatID key;
    std::string senderName;
    switch (totype) {
        case OpChatKind::Everyone:
            break;
        case OpChatKind::OneOperator: {
            key = OpChatID{OpChatKind::OneOperator, fid};
            Operator* sender = agent.lookup->GetOperatorByID(fid);
            if (!sender) {
                AnswerLog::Warn(kCat, "op is null");
                return;
            }
            senderName = sender->name;
            break;
        }
        case OpChatKind::SkillGroup: {
            key = OpChatID{OpChatKind::SkillGroup, skillID};
            Operator* me = agent.lookup->GetLoginOperator();
            if (!me || !me->HasSkill(skillID)) {
                AnswerLog::Warn(kCat, "not find skill break");
                return;
            }
            break;
        }
        default:
            AnswerLog::Warn("XV_D_TYPE_OPERATORTOOPERATORMSG", "unknown case break");
            return;
    }
    OChatItems* chat = agent.lookup->GetOpChatItems(key);
    SendInfo info;
    info.authorKind = ChatAuthor::Operator;
    info.authorId = fid;
    info.status = SendStatus::Success;
    chat->AddTextItem(info, body, "", "", "");

    NotifyChatParameter notice;
    notice.scene = 12;
    notice.chat = key;
    notice.title = AppLanguage::GetInstance()->GetText("String", "10158", "客服") + " " + senderName;
    notice.content = body;
    if (!agent.events->NotifyChatNotice(notice))
        LOG_INFO(kCat, "message from " + fid + ", " + std::to_string(body.size()) + " bytes");
    ::Listener* listener = &agent.events->GetListener();
    DownMsg::Raise(
        [listener, key, sender = fid, text = body] { listener->OnOperatorSendMsgToMe(key, sender, text); },
        VPOS);
}

}  // namespace Quillmead::Vostrel
