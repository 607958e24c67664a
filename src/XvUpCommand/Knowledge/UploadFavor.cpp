#include "XvUpCommand/Knowledge/UploadFavor.h"

#include "Common/EncodingUtil.h"
#include "XvUpCommand/AgentReplies.h"
#include "runtime/Listener.h"

namespace Quillmead::Vostrel {

UploadFavor::UploadFavor(std::string xml_) : xml(std::move(xml_)) {
    cmd = 410;
}

std::string UploadFavor::GetRequestUrl() const {
    return ManagerPath(cmd);
}

bool UploadFavor::Execute() {
    return InternalPost(GetRequestUrl(), {{"msgContent", EncodeHelper::URLEncode(xml)}}) == 1;
}

void UploadFavor::DealResponse(bool ok) {
    ::Listener& listener = AgentReplies::GetListener();
    Raise([&listener, ok] { listener.OnFavorUploadDone(ok); });
}

}  // namespace Quillmead::Vostrel
