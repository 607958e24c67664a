#pragma once
// Command 3026: asks about the operator's custom emoticon set, naming the version the client
// holds ("-1" before one is known). The answer only keeps the random id going.

#include <string>

#include "XvUpCommand/Knowledge/EmotionMessage.h"

namespace Quillmead::Vostrel {

class GetEmotion : public EmotionMessage {
public:
    GetEmotion(std::string sessionId, std::string operatorId, std::string randomId,
               std::string emotionTimeStamp, bool typeFlag);
    std::string GetRequestUrl() const override;
    const char* ClassName() const override { return "GetEmotion"; }

    std::string sessionId;  // sent as "HttpSession" (masked in every log line)
    std::string operatorId;
    std::string emotionTimeStamp;
    bool typeFlag;

protected:
    bool Execute() override { return SendWithRandomId(nullptr, ""); }
};

}  // namespace Quillmead::Vostrel
