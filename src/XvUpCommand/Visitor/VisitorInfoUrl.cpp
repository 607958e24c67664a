#include "XvUpCommand/Visitor/VisitorInfoUrl.h"

namespace Quillmead::Vostrel {

VisitorInfoUrl::VisitorInfoUrl() {
    cmd = 345;
}

std::string VisitorInfoUrl::GetRequestUrl() const {
    return CmdPath(cmd);
}

}  // namespace Quillmead::Vostrel
