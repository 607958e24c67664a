#include "XvDownMessage/Operator/ConfigMsg.h"

#include "Common/config/AppConfig.h"
#include "XvDownMessage/DownMsgUtil.h"
#include "agent/AgentCompany.h"
#include "agent/AgentFaces.h"
#include "agent/AgentModel.h"
#include "runtime/AnswerLog.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "session/MessageRegistry.h"

namespace Quillmead::Vostrel {

VOSTREL_REGISTER_DOWN_MESSAGE(ConfigMsg, 829)

namespace {

// A limit is only taken when the message carries it as a number.
std::optional<int> Limit(const Xml::XmlNode& element, const char* name, int errorNo) {
    if (!element.HasAttribute(name)) return std::nullopt;
    int value = 0;
    std::string error;
    if (Xml::StrToInt(element.ReadAttributeString(name), value, &error)) return value;
    AnswerLog::Error(
        "ConfigMsg::ContinueRestore: XvDownMessage " + std::to_string(errorNo) + " StrToInt exception",
        error);
    return std::nullopt;
}

}  // namespace

void ConfigMsg::ContinueRestore(const Xml::XmlNode& element) {
    maxSendMsgLength = Limit(element, "maxSendMsgLength", 38);
    operatorSessionTime = Limit(element, "operatorSessionTime", 39);
    maxSendFileLength = Limit(element, "maxSendFileLength", 40);
    furl = element.ReadAttributeString("furl");
    dfurl = element.ReadAttributeString("dfurl");
    pchelpurl = element.ReadAttributeString("pchelpurl");
    ability = DownMsg::Int(element, "ability", 3,
                           "ConfigMsg::ContinueRestore: XvDownMessage 41 StrToInt exception");
    oqsurl = element.ReadAttributeString("oqsurl");
    videourl = element.ReadAttributeString("videourl");
    cname = element.ReadAttributeString("cname");
    waterMark = DownMsg::IsOne(element, "waterMark");
    validFileSuffix = element.ReadAttributeString("validFileSuffix");
}

void ConfigMsg::ProcessMsg() {
    const AgentFaces agent = DownMsg::Agent("ConfigMsg::ProcessMsg");
    if (!agent) return;
    agent.company->UploadUrl = furl;
    agent.company->DownloadFileUrl = dfurl;
    agent.company->ContactParam = cname;
    agent.company->AbilityValue = std::to_string(ability);
    if (maxSendFileLength) agent.company->MaxSendFileLength = *maxSendFileLength;
    agent.company->HelpUrl = pchelpurl;
    GeneralConfig* general = AppConfig::GetGeneralConfig();
    if (maxSendMsgLength) general->MaxSendMsgLength = *maxSendMsgLength;
    if (operatorSessionTime) general->OperatorSessionTime = *operatorSessionTime;
    agent.company->WaterMarkEnabled = waterMark;
    agent.company->AcceptFileSuffixes = validFileSuffix;
    ::Listener* listener = &agent.model->Listener;
    DownMsg::Raise([listener, on = waterMark] { listener->OnMsg86(on); }, VPOS);
}

}  // namespace Quillmead::Vostrel
