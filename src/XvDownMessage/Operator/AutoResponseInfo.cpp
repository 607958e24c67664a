#include "XvDownMessage/Operator/AutoResponseInfo.h"

#include "Common/EncodingUtil.h"
#include "Common/FileUtil.h"
#include "Common/config/AppConfig.h"
#include "XvDownMessage/DownMsgUtil.h"
#include "agent/AgentFaces.h"
#include "agent/AgentSends.h"
#include "agent/AgentSlots.h"
#include "model/CommonFunc.h"
#include "runtime/AnswerLog.h"
#include "runtime/Loger.h"
#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(AutoResponseInfo, 8091)

void AutoResponseInfo::ContinueRestore(const Xml::XmlNode& element) {
    oid = element.ReadAttributeString("oid");
    isWel = DownMsg::IsOne(element, "isWel");
    wel = DecodeHelper::Decode2URLParamValue(element.ReadAttributeString("wel"));
    isRes = DownMsg::IsOne(element, "isRes");
    res = DecodeHelper::Decode2URLParamValue(element.ReadAttributeString("res"));
    resS = DownMsg::Int(element, "resS", 0, "AutoResponseInfo::ContinueRestore 1 StrToInt exception");
    resC = DownMsg::Int(element, "resC", 0, "AutoResponseInfo::ContinueRestore 2StrToInt exception");
    serverhassave = DownMsg::IsOne(element, "serverhassave");
}

void AutoResponseInfo::ProcessMsg() {
    static constexpr const char* kCat = "AutoResponseInfo::ProcessMsg";
    const AgentFaces agent = DownMsg::Agent(kCat);
    if (!agent) return;
    TAutoAnswerConfig* config = AppConfig::GetAutoAnswerConfig();
    if (serverhassave) {
        config->SetWelcome(agent.eventSlots->ParseServerPictures ? agent.eventSlots->ParseServerPictures(wel)
                                                                 : wel);
        config->SetAutoWelcome(isWel);
        config->SetAutoResponse(isRes);
        config->SetResponse(res);
        config->SetResponseTimeout(resS);
        config->SetResponseCount(resC);
        return;
    }
    config->SaveConfig();
    // Only the auto-answer values go to the service, not the rest of the settings file.
    const std::string path =
        FileUtil::JoinPath(GetRunTempDir(), "AutoAnswer_" + GetRandomTempFileName() + ".ini");
    if (!config->SaveOwnRecordAs(path)) {
        AnswerLog::Error(kCat, "cannot write " + path);
        return;
    }
    const std::string welcome = config->GetWelcome();
    agent.sends->ActionUploadPersonConfig(
        path, config->GetAutoWelcome(),
        agent.eventSlots->ReplacePictureKeys ? agent.eventSlots->ReplacePictureKeys(welcome) : welcome,
        config->GetAutoResponse(), config->GetResponse(), std::to_string(config->GetResponseTimeout()),
        std::to_string(config->GetResponseCount()), AppConfig::GetEvalueConfig()->IsAutoevalue);
}

}  // namespace Quillmead::Vostrel
