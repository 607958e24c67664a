#include "XvUpCommand/SendMultiMediaMsgToIm.h"

#include "Common/StringUtil.h"
#include "XvUpCommand/AgentReplies.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "model/VisitorTypes.h"
#include "runtime/Dispatch.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "session/RandomIdManage.h"
#include "session/RequestHooks.h"

namespace Quillmead::Vostrel {

bool SendMultiMediaMsgToIm::TakeRandomId(bool force) {
    std::string id;
    CRandomIdMangage::GetInstance()->GetRandomId(
        force, [](const Net::HttpRequestPtr& r, bool s) { PrepareHttpRequest(r, s); }, id);
    rid = id;
    return !id.empty();
}

void SendMultiMediaMsgToIm::StoreRandomId(int64_t answer) {
    CRandomIdMangage::GetInstance()->SetRandomId(std::to_string(answer));
}

std::string SendMultiMediaMsgToIm::ChatMsgIdParam() const {
    return StringUtil::Trim(chatMsgId).empty() ? std::string() : Param("chatMsgId", chatMsgId);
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
            AgentReplies::SetMsgSendState(v->currentChat, id, nullptr, 0, 1);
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
        dispatch_main([&listener, id, v] { listener.OnChangeMsgStatus(id, 2, 0, v, 0); },
                      Position("DealResponse"), false);
    std::unique_ptr<SendMultiMediaMsgToIm> copy = Clone();
    copy->chatMsgId = id;
    const int code = copy->GetCmd();
    AgentReplies::SetMsgSendState(v->currentChat, id, copy.release(), code, 2);
    dispatch_main([&listener, id] { listener.OnSendVisitorMsgFailed(id); }, Position("DealResponse"), false);
}

}  // namespace Quillmead::Vostrel
