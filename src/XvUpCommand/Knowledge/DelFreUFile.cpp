#include "XvUpCommand/Knowledge/DelFreUFile.h"

#include "agent/AgentEvents.h"
#include "agent/AgentFaces.h"

namespace Quillmead::Vostrel {

DelFreUFile::DelFreUFile() {
    cmd = 346;
}

std::string DelFreUFile::GetRequestUrl() const {
    return CmdPath(cmd);
}

void DelFreUFile::DealResponse(bool) {
    if (const AgentFaces agent = CurrentAgentFaces())
        agent.events->FireDelFreUFileDone(static_cast<int>(result), std::to_string(result));
}

}  // namespace Quillmead::Vostrel
