#include "XvUpCommand/Assistant/CCheckBindTelVerCode.h"

#include "XvUpCommand/AgentReplies.h"
#include "runtime/Dispatch.h"
#include "runtime/Listener.h"

namespace Quillmead::Vostrel {

CCheckBindTelVerCode::CCheckBindTelVerCode(std::string type_, std::string telephone_, std::string code_)
    : type(std::move(type_)), telephone(std::move(telephone_)), code(std::move(code_)) {
    cmd = 3108;
}

std::string CCheckBindTelVerCode::GetRequestUrl() const {
    return CmdPath(cmd) + Param("type", type) + Param("clientTel", telephone) + Param("verifyCode", code);
}

void CCheckBindTelVerCode::DealResponse(bool ok) {
    ::Listener& listener = AgentReplies::GetListener();
    Raise([&listener, t = type, tel = telephone, ok, a = answer] {
        listener.OnSendVerCodeDoneInfo(t, tel, ok, a);
    });
}

}  // namespace Quillmead::Vostrel
