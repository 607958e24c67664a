#include "XvUpCommand/SetViewInstantTyping.h"

#include "Common/config/AppConfig.h"

namespace Quillmead::Vostrel {

SetViewInstantTyping::SetViewInstantTyping(bool view_) : view(view_) {
    cmd = 310;
}

std::string SetViewInstantTyping::GetRequestUrl() const {
    return CmdPath(cmd) + "&view=" + Flag(view);
}

void SetViewInstantTyping::DealResponse(bool ok) {
    if (!ok) AppConfig::GetEvalueConfig()->IsViewInstantTyping = !view;
}

}  // namespace Quillmead::Vostrel
