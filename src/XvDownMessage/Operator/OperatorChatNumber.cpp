#include "XvDownMessage/Operator/OperatorChatNumber.h"

#include "XvDownMessage/DownMsgUtil.h"
#include "agent/AgentFaces.h"
#include "agent/AgentLookup.h"
#include "runtime/AnswerLog.h"
#include "runtime/Loger.h"
#include "session/MessageRegistry.h"
#include "session/Operator.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(OperatorChatNumber, 8012)

void OperatorChatNumber::ContinueRestore(const Xml::XmlNode& element) {
    oid = element.ReadAttributeString("oid");
    sta = DownMsg::Int(element, "sta", 0, "XvDownMessage 60 StrToInt exception");
    const std::string text = element.ReadAttributeString("count");
    count = text.empty() ? 0 : DownMsg::IntOf(text, 0, "XvDownMessage 61 StrToInt exception");
}

void OperatorChatNumber::ProcessMsg() {
    static constexpr const char* kCat = "OperatorChatNumber::ProcessMsg(void)";
    const AgentFaces agent = DownMsg::Agent(kCat);
    if (!agent) return;
    Operator* op = agent.lookup->GetOperatorByID(oid);
    if (!op) {
        AnswerLog::Warn(kCat, "op is null");
        return;
    }
    if (sta == 0)
        op->chatCount = count < 0 ? 0 : count;
    else if (sta == 1)
        ++op->chatCount;
    else if (sta == 2 && op->chatCount > 0)
        --op->chatCount;
}

}  // namespace Quillmead::Vostrel
