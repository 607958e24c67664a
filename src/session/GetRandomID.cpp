#include "session/GetRandomID.h"

#include "session/RequestHooks.h"

namespace Quillmead::Vostrel {

GetRandomID::GetRandomID() {
    cmd = 325;
}

std::string GetRandomID::GetRequestUrl() const {
    return std::string(kCmdDomainPlaceholder) + "/OperatorServer?cmd=" + std::to_string(cmd);
}

}  // namespace Quillmead::Vostrel
