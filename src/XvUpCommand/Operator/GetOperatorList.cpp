#include "XvUpCommand/Operator/GetOperatorList.h"

#include <exception>

#include "Common/StringUtil.h"
#include "platform/net/UrlText.h"
#include "runtime/Loger.h"
#include "session/SessionContext.h"

namespace Quillmead::Vostrel {

GetOperatorList::GetOperatorList(std::string sessionId_, std::string operatorId_, std::string version_)
    : sessionId(std::move(sessionId_)), operatorId(std::move(operatorId_)), version(std::move(version_)) {
    cmd = 3028;
}

std::string GetOperatorList::GetRequestUrl() const {
    return CmdPath(cmd) + Param("HttpSession", sessionId) + Param("Operator", operatorId) +
           Param("ver", version);
}

bool GetOperatorList::Execute() {
    const std::string address = FullAddress(GetRequestUrl());
    LOG_INFO("GetOperatorList::execute url=", Net::MaskSecretsInUrl(address));
    std::string answer;
    bool ok = false;
    try {
        ok = NewRequest()->Get(address, answer);
    } catch (const std::exception& e) {
        LOG_ERROR("GetOperatorList::execute catch error", e.what());
        return false;
    }
    LOG_INFO("GetOperatorList::execute ret=", StringUtil::Trim(answer));
    return ok;
}

}  // namespace Quillmead::Vostrel
