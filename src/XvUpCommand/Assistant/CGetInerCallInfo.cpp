#include "XvUpCommand/Assistant/CGetInerCallInfo.h"

#include <json/json.h>

#include <memory>

#include "Common/JsonRead.h"
#include "XvUpCommand/AgentReplies.h"
#include "runtime/Dispatch.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

CGetInerCallInfo::CGetInerCallInfo(std::string callId_) : callId(std::move(callId_)) {
    cmd = 3122;
}

std::string CGetInerCallInfo::GetRequestUrl() const {
    return CmdPath(cmd) + Param("callId", callId);
}

bool CGetInerCallInfo::Execute() {
    if (!InternalGet(GetRequestUrl(), answer)) return false;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    if (!ReadJson(*reader, answer, root, errors) || !root.isObject()) {
        LOG_ERROR("catch error: ", errors);
        return true;
    }
    const Json::Value& data = root["data"];
    if (data.isObject() && data["callerNumber"].isString()) callerNumber = data["callerNumber"].asString();
    return true;
}

void CGetInerCallInfo::DealResponse(bool) {
    ::Listener& listener = AgentReplies::GetListener();
    Raise([&listener, id = callId, number = callerNumber] { listener.OnGetInnerCallInfo(id, number); });
}

}  // namespace Quillmead::Vostrel
