#include "XvUpCommand/Assistant/SetAiConfig.h"

namespace Quillmead::Vostrel {

SetAiConfig::SetAiConfig(bool open_) : open(open_) {
    cmd = 3133;
}

std::string SetAiConfig::GetRequestUrl() const {
    return CmdPath(cmd) + "&openAI=" + Flag(open);
}

}  // namespace Quillmead::Vostrel
