// Requests the agent sends on behalf of the session and the arrival messages rather than an
// operator's click: a new visitor's details.

#include "XvUpCommand/Visitor/GetVisitorInfo.h"
#include "agent/BusinessAgent.h"

namespace Quillmead::Vostrel {

void BusinessAgent::ActionGetVisitorInfo(const std::string& vid) {
    if (!CurVisitor) {
        LOG_WARN("BusinessAgent::ActionGetVisitorInfo", "abnormal return:visitor is null");
        return;
    }
    SendUpCommand(std::make_unique<GetVisitorInfo>(vid));
}

}  // namespace Quillmead::Vostrel
