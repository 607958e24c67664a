#include "XvUpCommand/Visitor/SendMultiMediaMsgToIm.h"

#include "XvUpCommand/AgentReplies.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "model/VisitorTypes.h"
#include "runtime/Dispatch.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

void SendMultiMediaMsgToIm::SetAddress(std::string httpSession, std::string operatorId, std::string visitorId,
                                       std::string imType_, std::string im_, std::string tim_,
                                       std::string rid_) {
    HttpSession = std::move(httpSession);
    Operator = std::move(operatorId);
    visitorID = std::move(visitorId);
    imType = std::move(imType_);
    im = std::move(im_);
    tim = std::move(tim_);
    rid = std::move(rid_);
}

void SendMultiMediaMsgToIm::PrepareRid() {
    if (!reuseRid) rid.clear();
}

bool SendMultiMediaMsgToIm::Offline(const std::string& visitorIdOrIm) {
    return AgentReplies::IsVisitorOffLineFromWorker(visitorIdOrIm);
}

Visitor* SendMultiMediaMsgToIm::FindReplyVisitor() const {
    Visitor* v = visitorID.empty() ? nullptr : AgentReplies::FindVisitor(visitorID);
    if (!v && !im.empty()) v = AgentReplies::FindVisitorByIM(im);
    return v;
}

void SendMultiMediaMsgToIm::ApplyResult(bool ok, bool statusFirst, const char* failCategory) {
    Visitor* v = FindReplyVisitor();
    Listener& listener = AgentReplies::GetListener();
    const std::string id = chatMsgId;
    if (ok) {
        // Channel visitors confirm delivery later with their own acknowledgement.
        if (v && v->currentChat && !IsImChannelType(v->channelType)) {
            AgentReplies::SetMsgSendState(v->currentChat, id, nullptr, 0, SendStatus::Success);
            dispatch_main([&listener, id] { listener.OnSendVisitorMsgSuccess(id); }, Position("DealResponse"),
                          false);
        }
        return;
    }
    if (!v || !v->currentChat) {
        LOG_ERROR(failCategory, std::string("::send ") + ClassName() + ":" + imType +
                                    " failed and can't find visitor:" + im);
        return;
    }
    if (statusFirst)
        dispatch_main([&listener, id, v] { listener.OnChangeMsgStatus(id, SendStatus::Fail, 0, v, 0); },
                      Position("DealResponse"), false);
    std::unique_ptr<SendMultiMediaMsgToIm> copy = Clone();
    copy->chatMsgId = id;
    copy->rid = ResendRid();
    copy->reuseRid = !copy->rid.empty();
    const int code = copy->GetCmd();
    AgentReplies::SetMsgSendState(v->currentChat, id, copy.release(), code, SendStatus::Fail);
    dispatch_main([&listener, id] { listener.OnSendVisitorMsgFailed(id); }, Position("DealResponse"), false);
}

}  // namespace Quillmead::Vostrel
