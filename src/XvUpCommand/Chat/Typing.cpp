#include "XvUpCommand/Chat/Typing.h"

namespace Quillmead::Vostrel {

Typing::Typing(std::string_view visitorId_) : visitorId(visitorId_) {
    cmd = 307;
}

std::string Typing::GetRequestUrl() const {
    return CmdPath(cmd) + Param("visitorID", visitorId);
}

}  // namespace Quillmead::Vostrel
