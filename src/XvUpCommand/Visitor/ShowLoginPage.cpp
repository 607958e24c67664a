#include "XvUpCommand/Visitor/ShowLoginPage.h"

namespace Quillmead::Vostrel {

ShowLoginPage::ShowLoginPage(std::string sessionId_, std::string operatorId_, std::string visitorId_)
    : sessionId(std::move(sessionId_)), operatorId(std::move(operatorId_)), visitorId(std::move(visitorId_)) {
    cmd = 3015;
}

std::string ShowLoginPage::GetRequestUrl() const {
    return CmdPath(cmd) + Param("Operator", operatorId) + Param("visitorID", visitorId);
}

}  // namespace Quillmead::Vostrel
