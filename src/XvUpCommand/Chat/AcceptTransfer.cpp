#include "XvUpCommand/Chat/AcceptTransfer.h"

#include "Common/EncodingUtil.h"
#include "XvUpCommand/AgentReplies.h"
#include "model/CommonFunc.h"
#include "model/Visitor.h"
#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

AcceptTransfer::AcceptTransfer(std::string_view operatorId_, std::string_view visitorId_, bool accept_,
                               bool view_, std::string_view message_, std::string_view imType_)
    : operatorId(operatorId_),
      visitorId(visitorId_),
      accept(accept_),
      view(view_),
      message(message_),
      imType(imType_) {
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
    if (!__CheckPointer(v, "task::DealResponse", "AcceptTransfer")) return;
    // Only the answer's own pending state goes back (10 for an acceptance, the offer 5 for a
    // refusal): a reply that comes after the chat moved on leaves the visitor where it is.
    if (v->state == (accept ? VisitorState::AcceptPending : VisitorState::TransferOffered))
        AgentReplies::RestorePreviousState(v);
    else
        LOG_INFO("AcceptTransfer::DealResponse", "visitor " + visitorId + " moved on; state kept");
}

}  // namespace Quillmead::Vostrel
