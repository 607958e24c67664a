#include "XvUpCommand/Visitor/GetVisitorInfo.h"

namespace Quillmead::Vostrel {

GetVisitorInfo::GetVisitorInfo(std::string visitorId_) : visitorId(std::move(visitorId_)) {
    cmd = 324;
}

std::string GetVisitorInfo::GetRequestUrl() const {
    // Encoded like every other value: a visitor id with "&" must not add parameters.
    return CmdPath(cmd) + Param("visitorID", visitorId);
}

}  // namespace Quillmead::Vostrel
