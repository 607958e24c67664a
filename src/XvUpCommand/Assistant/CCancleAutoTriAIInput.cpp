#include "XvUpCommand/Assistant/CCancleAutoTriAIInput.h"

#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

CCancleAutoTriAIInput::CCancleAutoTriAIInput(std::string visitorId_, std::string imType_, int kind_)
    : visitorId(std::move(visitorId_)), imType(std::move(imType_)), kind(kind_) {
    cmd = 3127;
}

std::string CCancleAutoTriAIInput::GetRequestUrl() const {
    std::string ty;
    if (kind == 1)
        ty = "subject";
    else if (kind == 2)
        ty = "summary";
    else
        LOG_ERROR("CCancleAutoTriAIInput", "不合法参数");
    return CmdPath(cmd) + Param("visitorID", visitorId) + Param("imType", imType) + Param("ty", ty);
}

}  // namespace Quillmead::Vostrel
