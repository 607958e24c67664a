#include "XvUpCommand/AcceptTransfer.h"

#include "Common/EncodingUtil.h"
#include "XvUpCommand/AgentReplies.h"
#include "model/CommonFunc.h"
#include "model/Visitor.h"

namespace Quillmead::Vostrel {

AcceptTransfer::AcceptTransfer(std::string operatorId_, std::string visitorId_, bool accept_, bool view_,
                               std::string message_, std::string imType_)
    : operatorId(std::move(operatorId_)),
      visitorId(std::move(visitorId_)),
      accept(accept_),
      view(view_),
      message(std::move(message_)),
      imType(std::move(imType_)) {
    cmd = 312;
}

std::string AcceptTransfer::GetRequestUrl() const {
    return CmdPath(cmd) + Param("operatorID", operatorId) + Param("visitorID", visitorId) +
           Param("imType", imType) + "&accept=" + Flag(accept) + "&view=" + Flag(view);
}

Net::FormFields AcceptTransfer::Fields() const {
    return {{"msgContent", EncodeHelper::URLEncode(EncodeHelper::EncodeHTMLKeepLines(message))}};
}

void AcceptTransfer::DealResponse(bool ok) {
    if (ok && accept) return;
    Visitor* v = AgentReplies::FindVisitor(visitorId);
    if (__CheckPointer(v, "task::DealResponse", "AcceptTransfer")) AgentReplies::RestorePreviousState(v);
}

}  // namespace Quillmead::Vostrel
