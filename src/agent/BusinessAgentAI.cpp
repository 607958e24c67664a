// The operator's requests to the AI assistant and the call center, the visitor star, the
// waiting-call count and the developer-tools test of the browser panes.

#include <memory>
#include <string>

#include "Common/StringUtil.h"
#include "Common/config/AppConfig.h"
#include "XvUpCommand/Assistant/AIAutoInput.h"
#include "XvUpCommand/Assistant/CCancleAutoTriAIInput.h"
#include "XvUpCommand/Assistant/CCancleCurRunAIInput.h"
#include "XvUpCommand/Assistant/CCheckBindTelVerCode.h"
#include "XvUpCommand/Assistant/CCloseNewFeatures.h"
#include "XvUpCommand/Assistant/CGetInerCallInfo.h"
#include "XvUpCommand/Assistant/CSetCCPersonConfig.h"
#include "XvUpCommand/Assistant/GetWaitForCall.h"
#include "XvUpCommand/Assistant/SetAiConfig.h"
#include "XvUpCommand/Assistant/SyncInnerCallInfoAfterHangOff.h"
#include "XvUpCommand/Assistant/SyncInnerCallInfoAfterRing.h"
#include "XvUpCommand/Visitor/MarkStar.h"
#include "agent/BusinessAgent.h"
#include "model/CardKinds.h"
#include "model/Visitor.h"

namespace Quillmead::Vostrel {

void BusinessAgent::ActionAIAutoInput(const std::string& vid, const std::string& msgId, int mode,
                                      int polishType, const std::string& preEdit,
                                      const std::string& serialNumber) {
    AgentTrace trace("BusinessAgent::ActionAIAutoInput", __LINE__);
    Visitor* v = GetVisitorByID(vid);
    if (!v) {
        LOG_WARN("ActionAIAutoInput", "abnormal return:visitor is null");
        return;
    }
    SendUpCommand(
        std::make_unique<AIAutoInput>(vid, v->channelType, mode, msgId, polishType, preEdit, serialNumber));
}

void BusinessAgent::ActionCancleCurRunAIInput(Visitor* visitor, const std::string& msgId) {
    if (!visitor) {
        LOG_WARN("ActionCancleCurRunAIInput", "The v is NULL !");
        return;
    }
    // The AI result notice keeps the running request's message id in the visitor's AI-input cache.
    SendUpCommand(std::make_unique<CCancleCurRunAIInput>(visitor->id, visitor->channelType, msgId,
                                                         visitor->autoInputCache.chatId));
}

void BusinessAgent::ActionCancleAutoTriAIInput(Visitor* visitor, int kind) {
    if (!visitor) {
        LOG_WARN("ActionCancleAutoTriAIInput", "The v is NULL !");
        return;
    }
    SendUpCommand(std::make_unique<CCancleAutoTriAIInput>(visitor->id, visitor->channelType, kind));
}

void BusinessAgent::ActionCloseNewFeatures(int type) {
    SendUpCommand(std::make_unique<CCloseNewFeatures>(type));
}

void BusinessAgent::ActionSetAiConfig(bool open) {
    SendUpCommand(std::make_unique<SetAiConfig>(open));
}

void BusinessAgent::ActionMarkStar(Visitor* visitor, bool enable) {
    if (!visitor) {
        LOG_WARN("ActionMarkStar", "The v is NULL !");
        return;
    }
    SendUpCommand(std::make_unique<MarkStar>(visitor->id, visitor->channelType, enable));
}

void BusinessAgent::ActionSendCCBindVerCode(const std::string& type, const std::string& telephone,
                                            const std::string& code) {
    SendUpCommand(std::make_unique<CCheckBindTelVerCode>(type, telephone, code));
}

void BusinessAgent::ActionGetInerCallInfo(const std::string& callId) {
    SendUpCommand(std::make_unique<CGetInerCallInfo>(callId));
}

void BusinessAgent::NotifyInnerCallInfoAfterRingToServer(const std::string& callId,
                                                         const std::string& calleeNumber) {
    SendUpCommand(std::make_unique<SyncInnerCallInfoAfterRing>(callId, calleeNumber));
}

void BusinessAgent::NotifyInnerCallInfoAfterHangOffToServer(const std::string& callId) {
    SendUpCommand(std::make_unique<SyncInnerCallInfoAfterHangOff>(callId));
}

void BusinessAgent::ActionSendSetCCPersonConfig(bool useNormalTel, const std::string& bindTel,
                                                const std::string& ringtone) {
    SendUpCommand(std::make_unique<CSetCCPersonConfig>(useNormalTel, bindTel, ringtone));
}

void BusinessAgent::ActionGetWaitForCall() {
    AgentTrace trace("BusinessAgent::ActionGetWaitForCall", __LINE__);
    SendUpCommand(std::make_unique<GetWaitForCall>());
}

void BusinessAgent::SetWaitForCallCount(const std::string& reply) {
    WaitingCallCount = ParseWaitForCallJson(reply);
}

bool BusinessAgent::IsDevToolsCompany() const {
    const std::string marker = StringUtil::UpperCase(AppConfig::GetGeneralConfig()->DevToolsCompanyMarker);
    return !marker.empty() && StringUtil::Contains(StringUtil::UpperCase(CompanyID), marker);
}

}  // namespace Quillmead::Vostrel
