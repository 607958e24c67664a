#include "XvDownMessage/Operator/CSetOperatorTimeOut.h"

#include <stdexcept>

#include "XvDownMessage/DownMsgUtil.h"
#include "agent/AgentFaces.h"
#include "agent/AgentLookup.h"
#include "runtime/AnswerLog.h"
#include "runtime/Loger.h"
#include "session/MessageRegistry.h"
#include "session/Operator.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(CSetOperatorTimeOut, 8090)

namespace {
int Strict(const std::string& text) {
    int value = 0;
    std::string error;
    if (!Xml::StrToInt(text, value, &error)) throw std::runtime_error(error);
    return value;
}
}  // namespace

void CSetOperatorTimeOut::ContinueRestore(const Xml::XmlNode& element) {
    const std::string enable = element.ReadAttributeString("chaterOverEnable");
    chaterOverEnable = !enable.empty() && Strict(enable) != 0;
    const std::string time = element.ReadAttributeString("chaterOverTime");
    chaterOverTime = time.empty() ? -1 : Strict(time);
    if (chaterOverTime == -1) chaterOverEnable = false;
}

void CSetOperatorTimeOut::ProcessMsg() {
    static constexpr const char* kCat = "CSetOperatorTimeOut::ProcessMsg";
    const AgentFaces agent = DownMsg::Agent(kCat);
    Operator* me = agent ? agent.lookup->GetLoginOperator() : nullptr;
    if (!me) {
        AnswerLog::Warn(kCat, "op is null");
        return;
    }
    me->chaterOverEnable = chaterOverEnable;
    me->chaterOverTime = static_cast<int64_t>(chaterOverTime) * 1000;
}

}  // namespace Quillmead::Vostrel
