// Requests the agent sends on behalf of the session and the arrival messages rather than an
// operator's click: the typing preview after every reconnection, and a new visitor's details.

#include "XvUpCommand/GetVisitorInfo.h"
#include "XvUpCommand/SetViewInstantTyping.h"
#include "agent/BusinessAgent.h"
#include "runtime/Dispatch.h"

namespace Quillmead::Vostrel {

void BusinessAgent::ActionSetViewInstantTyping(bool view) {
    auto command = std::make_unique<SetViewInstantTyping>(view);
    // The receiver calls this from its own thread: the observer slot belongs to the windows.
    IMainDispatchTarget* target = dispatch_get_main_window();
    if (OnSendUpCommand && (!target || target->IsMainThread())) OnSendUpCommand(command.get());
    command.release()->ToSend();
}

void BusinessAgent::ActionGetVisitorInfo(const std::string& vid) {
    if (!CurVisitor) {
        LOG_WARN("BusinessAgent::ActionGetVisitorInfo", "abnormal return:visitor is null");
        return;
    }
    auto command = std::make_unique<GetVisitorInfo>(vid);
    if (OnSendUpCommand) OnSendUpCommand(command.get());
    command.release()->ToSend();
}

}  // namespace Quillmead::Vostrel
