#include "XvUpCommand/Knowledge/DelFreUFile.h"

#include "agent/AgentServices.h"

namespace Quillmead::Vostrel {

DelFreUFile::DelFreUFile() {
    cmd = 346;
}

std::string DelFreUFile::GetRequestUrl() const {
    return CmdPath(cmd);
}

void DelFreUFile::DealResponse(bool) {
    if (AgentServices* agent = CurrentAgent())
        agent->FireDelFreUFileDone(static_cast<int>(result), std::to_string(result));
}

}  // namespace Quillmead::Vostrel
