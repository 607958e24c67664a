#include "XvUpCommand/Assistant/FreshChatAndCallNumber.h"

#include <exception>

#include "XvUpCommand/AgentReplies.h"
#include "runtime/Dispatch.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

FreshChatAndCallNumber::FreshChatAndCallNumber() {
    cmd = 3116;
}

std::string FreshChatAndCallNumber::GetRequestUrl() const {
    return CmdPath(cmd);
}

bool FreshChatAndCallNumber::Execute() {
    try {
        return NewRequest()->Get(FullAddress(GetRequestUrl()), answer);
    } catch (const std::exception& e) {
        LOG_INFO("FreshChatAndCallNumber::execute", e.what());
        return false;
    }
}

void FreshChatAndCallNumber::DealResponse(bool ok) {
    if (!ok) return;
    Listener& listener = AgentReplies::GetListener();
    const std::string text = answer;
    dispatch_main([&listener, text] { listener.OnFreshChatAndCallNumber(text); }, Position("DealResponse"),
                  false);
}

}  // namespace Quillmead::Vostrel
