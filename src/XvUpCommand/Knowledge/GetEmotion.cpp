#include "XvUpCommand/Knowledge/GetEmotion.h"

namespace Quillmead::Vostrel {

GetEmotion::GetEmotion(std::string sessionId_, std::string operatorId_, std::string randomId,
                       std::string emotionTimeStamp_, bool typeFlag_)
    : sessionId(std::move(sessionId_)),
      operatorId(std::move(operatorId_)),
      emotionTimeStamp(std::move(emotionTimeStamp_)),
      typeFlag(typeFlag_) {
    cmd = 3026;
    rid = std::move(randomId);
    useMessageQueue = true;
}

std::string GetEmotion::GetRequestUrl() const {
    return CmdPath(cmd) + Param("HttpSession", sessionId) + Param("Operator", operatorId) +
           Param("rid", rid) + Param("emotionTimeStamp", emotionTimeStamp) +
           (typeFlag ? "&type=1" : "&type=0");
}

}  // namespace Quillmead::Vostrel
