#include "XvUpCommand/Knowledge/SendCommonFile.h"

#include "agent/AgentEvents.h"
#include "agent/AgentFaces.h"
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
    const AgentFaces agent = SessionAgentFaces();
    if (agent) agent.events->FireSendCommonFileDone(ok ? 1 : 0);
}

}  // namespace Quillmead::Vostrel
