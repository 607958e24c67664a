#include "XvUpCommand/Chat/INVITEJOINCHAT.h"

#include "Common/EncodingUtil.h"

namespace Quillmead::Vostrel {

INVITEJOINCHAT::INVITEJOINCHAT(std::string visitorId_, std::vector<std::string> operatorIds_,
                               std::string imType_, std::string reason_)
    : visitorId(std::move(visitorId_)),
      operatorIds(std::move(operatorIds_)),
      imType(std::move(imType_)),
      reason(std::move(reason_)) {
    cmd = 349;
}

std::string INVITEJOINCHAT::GetRequestUrl() const {
    RequestPath url = CmdPath(cmd) + Param("visitorID", visitorId);
    for (const std::string& id : operatorIds) url += Param("operatorID", id);
    url += Param("imType", imType);
    url += Param("Reson", reason);
    return url;
}

Net::FormFields INVITEJOINCHAT::Fields() const {
    return {{"msgContent", EncodeHelper::URLEncode(EncodeHelper::EncodeHTMLKeepLines(reason))}};
}

}  // namespace Quillmead::Vostrel
