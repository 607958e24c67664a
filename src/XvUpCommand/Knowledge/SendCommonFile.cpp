#include "XvUpCommand/Knowledge/SendCommonFile.h"

#include "agent/AgentServices.h"
#include "session/ISessionAgent.h"

namespace Quillmead::Vostrel {

SendCommonFile::SendCommonFile(const FileInfo& file) : fileInfo(file) {
    cmd = 3068;
}

std::string SendCommonFile::GetRequestUrl() const {
    const FileInfo& f = fileInfo;
    return CmdPath(cmd) + Param("fna", f.name) + Param("fileId", f.fileId) + Param("fileType", f.fileType) +
           Param("fsz", std::to_string(f.size)) + Param("fileUrl", f.fileUrl) +
           Param("thumbUrl", f.thumbUrl) + Param("width", std::to_string(f.width)) +
           Param("height", std::to_string(f.height)) + Param("sourceType", f.sourceType) +
           Param("mediaTime", f.mediaTime);
}

void SendCommonFile::DealResponse(bool ok) {
    AgentServices* agent = CurrentAgent() ? CurrentAgent() : dynamic_cast<AgentServices*>(GetSessionAgent());
    if (agent) agent->FireSendCommonFileDone(ok ? 1 : 0);
}

}  // namespace Quillmead::Vostrel
