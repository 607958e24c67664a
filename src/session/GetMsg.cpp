#include "session/GetMsg.h"

#include "session/RequestHooks.h"

namespace Quillmead::Vostrel {

GetMsg::GetMsg(int64_t lastMsgTime) : lastMsgTime(lastMsgTime) {
    cmd = XV_U_TYPE_GETMSG;
}

std::string GetMsg::GetRequestUrl() const {
    return std::string(kCmdDomainPlaceholder) + "/OperatorServer?cmd=" + std::to_string(cmd) +
           "&lastMsgTime=" + std::to_string(lastMsgTime);
}

}  // namespace Quillmead::Vostrel
