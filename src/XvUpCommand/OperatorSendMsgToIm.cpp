#include "XvUpCommand/OperatorSendMsgToIm.h"

#include "XvUpCommand/AgentReplies.h"
#include "model/Visitor.h"
#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

OperatorSendMsgToIm::OperatorSendMsgToIm() {
    cmd = 357;
    useMessageQueue = true;
}

std::unique_ptr<OperatorSendMsgToIm> OperatorSendMsgToIm::Clone() const {
    auto copy = std::make_unique<OperatorSendMsgToIm>();
    copy->im = im;
    copy->imType = imType;
    copy->tim = tim;
    copy->visitorId = visitorId;
    copy->content = content;
    copy->faq = faq;
    copy->sys = sys;
    copy->chatMsgId = chatMsgId;
    copy->quoteData = quoteData;
    copy->chatId = chatId;
    copy->rid = ResendRid();
    return copy;
}

std::string OperatorSendMsgToIm::GetRequestUrl() const {
    return DomainCmdPath(cmd) + Param("im", im) + Param("imType", imType) + Param("rid", rid) +
           Param("tim", tim) + "&faq=" + Flag(faq) + Param("sys", std::to_string(sys)) +
           Param("mentionStr", mentionStr) + Param("mentionNames", mentionNames) + ChatMsgIdParam() +
           Param("robotSid", robotSid) + Param("question", question) + "&isEdite=" + Flag(edited) +
           "&RetryCnt=0";
}

bool OperatorSendMsgToIm::Execute() {
    if (!UploadPictures(content, 1, im, chatId)) return false;
    return SendAttempts([this](int64_t& answer) { return PostContent(content, quoteData, answer); },
                        "OperatorSendMsgToIm visitor:" + im, content.size());
}

void OperatorSendMsgToIm::DealResponse(bool ok) {
    static constexpr const char* kCat = "OperatorSendMsgToIm::ToSend DealResponse";
    Visitor* v = AgentReplies::FindVisitor(visitorId);
    if (!v) v = AgentReplies::FindVisitor(im);
    if (!v) v = AgentReplies::FindVisitorByIM(im);
    if (!v) {
        LOG_WARN(kCat, "visitor is null");
        return;
    }
    if (ok) return;  // the channel's acknowledgement marks the item
    if (!v->currentChat) {
        LOG_ERROR(kCat, "::send OperatorSendMsgToIm:" + imType + " failed and can't find visitor:" + im);
        return;
    }
    ApplyVisitorReply(v, false, false, Clone());
}

}  // namespace Quillmead::Vostrel
