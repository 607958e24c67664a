#include "XvUpCommand/Assistant/SyncInnerCallInfoAfterRing.h"

namespace Quillmead::Vostrel {

SyncInnerCallInfoAfterRing::SyncInnerCallInfoAfterRing(std::string callId_, std::string calleeNumber_)
    : callId(std::move(callId_)), calleeNumber(std::move(calleeNumber_)) {
    cmd = 3121;
}

std::string SyncInnerCallInfoAfterRing::GetRequestUrl() const {
    return CmdPath(cmd) + Param("callId", callId) + Param("calleeNumber", calleeNumber);
}

}  // namespace Quillmead::Vostrel
