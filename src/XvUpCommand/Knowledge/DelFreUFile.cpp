#include "XvUpCommand/Knowledge/DelFreUFile.h"

#include "agent/BusinessAgent.h"

namespace Quillmead::Vostrel {

DelFreUFile::DelFreUFile() {
    cmd = 346;
}

std::string DelFreUFile::GetRequestUrl() const {
    return CmdPath(cmd);
}

void DelFreUFile::DealResponse(bool) {
    if (g_BusinessAgent && g_BusinessAgent->OnDelFreUFileDone)
        g_BusinessAgent->OnDelFreUFileDone(static_cast<int>(result), std::to_string(result));
}

}  // namespace Quillmead::Vostrel
