#pragma once
// Base of the custom-emoticon commands: the random id and the request with up to three tries,
// each with a random id from the cache (fresh on the second and third), whose answer number
// becomes the next random id.

#include <string>

#include "XvUpCommand/AgentCommand.h"

namespace Quillmead::Vostrel {

class EmotionMessage : public AgentCommand {
public:
    std::string rid;

protected:
    // The retry task; logName, when not empty, names the file in the missing-id Info line.
    bool SendWithRandomId(const char* logCategory, const std::string& logName);
};

}  // namespace Quillmead::Vostrel
