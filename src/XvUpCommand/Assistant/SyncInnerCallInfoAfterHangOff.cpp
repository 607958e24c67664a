#include "XvUpCommand/Assistant/SyncInnerCallInfoAfterHangOff.h"

namespace Quillmead::Vostrel {

SyncInnerCallInfoAfterHangOff::SyncInnerCallInfoAfterHangOff(std::string callId_)
    : callId(std::move(callId_)) {
    cmd = 3120;
}

std::string SyncInnerCallInfoAfterHangOff::GetRequestUrl() const {
    return CmdPath(cmd) + Param("callId", callId);
}

}  // namespace Quillmead::Vostrel
