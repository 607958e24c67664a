#include "XvUpCommand/Knowledge/UploadPersonConfig.h"

#include "Common/StringUtil.h"
#include "agent/AgentEvents.h"
#include "agent/AgentFaces.h"
#include "agent/AgentRecords.h"
#include "agent/AgentSettings.h"
#include "runtime/Listener.h"

namespace Quillmead::Vostrel {

UploadPersonConfig::UploadPersonConfig(std::string version_, const std::string& path, std::string operatorId_,
                                       bool welcomeOn_, std::string welcome_, bool replyOn_,
                                       std::string replies_, std::string replyDelay_, std::string replyCount_,
                                       bool evaluateSilent_)
    : operatorId(std::move(operatorId_)),
      welcome(std::move(welcome_)),
      replies(std::move(replies_)),
      replyDelay(std::move(replyDelay_)),
      replyCount(std::move(replyCount_)),
      version(std::move(version_)),
      welcomeOn(welcomeOn_),
      replyOn(replyOn_),
      evaluateSilent(evaluateSilent_) {
    cmd = 3060;
    filePath = path;
    written = true;  // the settings window's own file
    const size_t slash = path.find_last_of("/\\");
    fileName = slash == std::string::npos ? path : path.substr(slash + 1);
    if (CurrentAgentFaces()) ai = CurrentAgentFaces().settings->PersonalAISettingsEdit();
}

std::string UploadPersonConfig::GetRequestUrl() const {
    const std::string aiJson =
        StringUtil::Format(R"({"reviewEnable":"%d","reviewTime":%d,"textCorrectEnable":"%d"})",
                           ai.reviewEnabled ? 1 : 0, ai.reviewTime, ai.textCorrectionEnabled ? 1 : 0);
    return CmdPath(cmd) + Param("fna", fileName) + Param("oid", operatorId) + "&isWel=" + Flag(welcomeOn) +
           Param("wel", welcome) + "&isRes=" + Flag(replyOn) + Param("res", replies) +
           Param("resS", replyDelay) + Param("resC", replyCount) +
           "&isAutoEvaluateNoSpeak=" + Flag(evaluateSilent) + Param("aiPersonal", aiJson) +
           Param("version", version);
}

void UploadPersonConfig::DealResponse(bool ok) {
    const AgentFaces agent = CurrentAgentFaces();
    if (!agent) return;
    if (ok)
        agent.settings->PersonalAISettings() = agent.settings->PersonalAISettingsEdit();
    else
        agent.settings->PersonalAISettingsEdit() = agent.settings->PersonalAISettings();
    ::Listener* listener = &agent.events->GetListener();
    PostCall([listener] { listener->OnPersonalConfigMsg(); });
}

}  // namespace Quillmead::Vostrel
