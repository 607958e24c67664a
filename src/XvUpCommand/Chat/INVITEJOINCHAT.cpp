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
    std::string url = CmdPath(cmd) + Param("visitorID", visitorId);
    for (const std::string& id : operatorIds) url += Param("operatorID", id);
    return url + Param("imType", imType) + Param("Reson", reason);
}

Net::FormFields INVITEJOINCHAT::Fields() const {
    return {{"msgContent", EncodeHelper::URLEncode(EncodeHelper::EncodeHTMLKeepLines(reason))}};
}

}  // namespace Quillmead::Vostrel
