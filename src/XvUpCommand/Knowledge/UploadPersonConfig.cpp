#include "XvUpCommand/Knowledge/UploadPersonConfig.h"

#include "Common/StringUtil.h"
#include "agent/BusinessAgent.h"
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
    if (g_BusinessAgent) ai = g_BusinessAgent->PersonalAIConfigEdit;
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
    BusinessAgent* agent = g_BusinessAgent;
    if (!agent) return;
    if (ok)
        agent->PersonalAIConfig = agent->PersonalAIConfigEdit;
    else
        agent->PersonalAIConfigEdit = agent->PersonalAIConfig;
    ::Listener* listener = &agent->Listener;
    PostCall([listener] { listener->OnPersonalConfigMsg(); });
}

}  // namespace Quillmead::Vostrel
