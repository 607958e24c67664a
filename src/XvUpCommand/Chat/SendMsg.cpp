#include "XvUpCommand/Chat/SendMsg.h"

#include "XvUpCommand/AgentReplies.h"
#include "XvUpCommand/Knowledge/MsgHelper.h"
#include "model/Visitor.h"
#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

SendMsg::SendMsg(std::string_view visitorId_, int authorKind_, std::string content_, std::string showText_,
                 std::string_view robotSid_, std::string_view question_, std::string thirdText_, bool edited_,
                 bool faq_, int sys_, std::string_view urlParams_)
    : visitorId(visitorId_),
      content(std::move(content_)),
      authorKind(authorKind_),
      showText(std::move(showText_)),
      faq(faq_),
      sys(sys_),
      urlParams(urlParams_),
      robotSid(robotSid_),
      question(question_),
      thirdText(std::move(thirdText_)),
      edited(edited_) {
    cmd = 304;
    useMessageQueue = true;
}

std::unique_ptr<SendMsg> SendMsg::Clone() const {
    auto copy = ResendCopy(std::make_unique<SendMsg>(visitorId, authorKind, content, showText, robotSid,
                                                     question, thirdText, edited, faq, sys, urlParams));
    copy->quoteData = quoteData;
    copy->target = target;
    return copy;
}

std::string SendMsg::GetRequestUrl() const {
    // The operator's most frequent request: written into one text.
    RequestPath url = DomainCmdPath(target == 2 ? 350 : 304);
    url += Param("visitorID", visitorId);
    url += Param("rid", rid);
    url += faq ? "&faq=1" : "&faq=0";
    url += Param("urlParams", urlParams, !urlParams.empty());
    url += Param("sys", std::to_string(sys));
    url += ChatMsgIdParam();
    url += Param("robotSid", robotSid);
    url += Param("question", question);
    url += edited ? "&isEdite=1&RetryCnt=0" : "&isEdite=0&RetryCnt=0";
    return url;
}

bool SendMsg::Execute() {
    if (!UploadPictures(content, 1, visitorId, chatId)) return false;
    return SendAttempts([this](int64_t& answer) { return PostContent(content, quoteData, answer); },
                        "SendMsg visitor:" + visitorId, content.size());
}

void SendMsg::DealResponse(bool ok) {
    Visitor* v = AgentReplies::FindVisitor(visitorId);
    if (!v) v = AgentReplies::FindVisitorByIM(visitorId);
    if (!v) {
        LOG_WARN("SendMsg::ToSend", "visitor is null");
        return;
    }
    if (!v->currentChat) {
        if (!ok)
            LOG_ERROR("SendMsg::ToSend", "send SendMsg failed and can't find chat of visitor:" + visitorId);
        return;
    }
    // Sent, but a picture of it never reached the file server: one outcome, "fail_resend" with
    // the copy that sends it again, and one event.
    if (ok && MsgHelper::IsPictureUpdateFailed(content)) {
        std::unique_ptr<SendMsg> copy = Clone();
        copy->content = MsgHelper::RestoreFailedPictures(content);
        ApplyVisitorReply(v, false, true, std::move(copy), SendStatus::FailResend);
        return;
    }
    ApplyVisitorReply(v, ok, true, ok ? nullptr : Clone());
}

}  // namespace Quillmead::Vostrel
