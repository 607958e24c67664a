#include "XvUpCommand/Assistant/IASwitch.h"

#include "XvUpCommand/AgentReplies.h"
#include "runtime/Dispatch.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

IASwitch::IASwitch(std::string visitorId_, std::string enable_, std::string imType_)
    : visitorId(std::move(visitorId_)), enable(std::move(enable_)), imType(std::move(imType_)) {
    cmd = 3045;
}

std::string IASwitch::GetRequestUrl() const {
    return CmdPath(cmd) + Param("enable", enable) + Param("visitorId", visitorId) + Param("imType", imType);
}

void IASwitch::DealResponse(bool ok) {
    if (!ok) LOG_INFO("IASwitch::ToSend", "failed");
    Listener& listener = AgentReplies::GetListener();
    const std::string vid = visitorId;
    const std::string value = ok ? enable : "-1";
    dispatch_main([&listener, vid, value] { listener.OnIaSwitchResponse(vid, value); },
                  Position("DealResponse"), false);
}

}  // namespace Quillmead::Vostrel
