#include "XvUpCommand/Assistant/GetWaitForCall.h"

#include <exception>

#include "Common/StringUtil.h"
#include "XvUpCommand/AgentReplies.h"
#include "runtime/Dispatch.h"
#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

GetWaitForCall::GetWaitForCall() {
    cmd = 3113;
}

std::string GetWaitForCall::GetRequestUrl() const {
    return DomainCmdPath(cmd);
}

void GetWaitForCall::Enqueue(Task task, const std::string&) {
    // The description is the pool's filter text: a poll already queued keeps a second one out.
    dispatch_async_special_cmd_serial(std::move(task), "get_wait_for_call");
}

bool GetWaitForCall::Execute() {
    std::string text;
    bool ok = false;
    try {
        ok = NewRequest()->Get(FullAddress(GetRequestUrl()), text);
    } catch (const std::exception& e) {
        LOG_ERROR("GetWaitForCall::ToSend", e.what());
        ok = false;
    }
    answer = StringUtil::Trim(text);
    return ok && !answer.empty();
}

void GetWaitForCall::DealResponse(bool ok) {
    if (!ok) {
        LOG_ERROR("GetWaitForCall::DealResponse", "Failed");
        return;
    }
    AgentReplies::SetWaitForCallCount(answer);
}

}  // namespace Quillmead::Vostrel
