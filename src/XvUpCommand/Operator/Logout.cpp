#include "XvUpCommand/Operator/Logout.h"

#include "XvUpCommand/AgentReplies.h"
#include "model/ModelCommon.h"
#include "runtime/Dispatch.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

Logout::Logout() {
    cmd = 302;
}

std::string Logout::GetRequestUrl() const {
    return CmdPath(cmd);
}

void Logout::Enqueue(Task task, const std::string& position) {
    dispatch_async_session_end(std::move(task), position);
}

void Logout::DealResponse(bool ok) {
    Listener& listener = AgentReplies::GetListener();
    if (ok) {
        LOG_INFO("XV_U_TYPE_LOGOUT", "successful");
        listener.OnCurOperatorStatusChanged();
        listener.OnOperatorMeLogout(1, ModelCommon::StringText("10059", "退出指令成功发送,并成功执行"));
    } else {
        LOG_INFO("XV_U_TYPE_LOGOUT", "failed");
        listener.OnOperatorMeLogout(0, ModelCommon::StringText("10058", "退出指令成功发送,但是执行失败"));
    }
}

}  // namespace Quillmead::Vostrel
