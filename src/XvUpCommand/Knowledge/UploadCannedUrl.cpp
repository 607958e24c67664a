#include "XvUpCommand/Knowledge/UploadCannedUrl.h"

#include "Common/EncodingUtil.h"
#include "agent/AgentEvents.h"
#include "agent/AgentFaces.h"

namespace Quillmead::Vostrel {

UploadCannedUrl::UploadCannedUrl(std::string xml_) : xml(std::move(xml_)) {
    cmd = 407;
}

std::string UploadCannedUrl::GetRequestUrl() const {
    return ManagerPath(cmd);
}

Net::FormFields UploadCannedUrl::Fields() const {
    return {{"msgContent", EncodeHelper::URLEncode(xml)}};
}

void UploadCannedUrl::DealResponse(bool) {
    if (const AgentFaces agent = CurrentAgentFaces())
        agent.events->FireUploadCannedUrlDone(std::to_string(result), result == 1);
}

}  // namespace Quillmead::Vostrel
