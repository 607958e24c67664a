#include "XvUpCommand/Assistant/CSetCCPersonConfig.h"

#include <json/json.h>

#include <memory>

#include "Common/JsonRead.h"
#include "XvUpCommand/AgentReplies.h"
#include "agent/AgentFaces.h"
#include "agent/AgentRecords.h"
#include "agent/AgentSettings.h"
#include "runtime/Dispatch.h"
#include "runtime/Listener.h"

namespace Quillmead::Vostrel {

namespace {
std::string MessageOf(const std::string& answer) {
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    if (!ReadJson(*reader, answer, root, errors) || !root.isObject()) return "";
    return root["msg"].isString() ? root["msg"].asString() : "";
}
}  // namespace

CSetCCPersonConfig::CSetCCPersonConfig(bool useNormalTel_, std::string bindTel_, std::string ringtone_)
    : useNormalTel(useNormalTel_), bindTel(std::move(bindTel_)), ringtone(std::move(ringtone_)) {
    cmd = 3110;
}

std::string CSetCCPersonConfig::GetRequestUrl() const {
    return CmdPath(cmd) + "&useNormalTel=" + (useNormalTel ? "true" : "false") + Param("bindTel", bindTel) +
           Param("ringtone", ringtone);
}

void CSetCCPersonConfig::DealResponse(bool ok) {
    if (ok && CurrentAgentFaces()) {
        CC_PERSON_SET_INFO& info = CurrentAgentFaces().settings->CallCenterPersonSettings();
        info.useNormalTel = useNormalTel;
        info.bindTel = bindTel;
        info.ringTone = ringtone;
    }
    ::Listener& listener = AgentReplies::GetListener();
    Raise([&listener, ok, text = ok ? std::string() : MessageOf(answer)] { listener.OnMsg219(ok, text); });
}

}  // namespace Quillmead::Vostrel
