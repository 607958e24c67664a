#include "XvUpCommand/Chat/SetViewInstantTyping.h"

#include "Common/config/AppConfig.h"
#include "runtime/Loger.h"
#include "session/SessionContext.h"

namespace Quillmead::Vostrel {

SetViewInstantTyping::SetViewInstantTyping(bool view_) : view(view_) {
    cmd = 310;
}

std::string SetViewInstantTyping::GetRequestUrl() const {
    return CmdPath(cmd) + "&view=" + Flag(view);
}

void SetViewInstantTyping::DealResponse(bool ok) {
    if (ok) return;
    LOG_INFO("SetViewInstantTyping::DealResponse", "not confirmed; the preview setting is turned back");
    AppConfig::GetEvalueConfig()->IsViewInstantTyping = !view;
    SessionContext::GetInstance().SetViewInstantTyping(!view);
}

}  // namespace Quillmead::Vostrel
