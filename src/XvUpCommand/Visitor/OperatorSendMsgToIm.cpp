#include "XvUpCommand/Visitor/OperatorSendMsgToIm.h"

#include <exception>

#include "XvUpCommand/AgentReplies.h"
#include "XvUpCommand/Chat/SendSequencer.h"
#include "XvUpCommand/Knowledge/MsgHelper.h"
#include "model/Visitor.h"
#include "runtime/Dispatch.h"
#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

OperatorSendMsgToIm::OperatorSendMsgToIm() {
    cmd = 357;
    useMessageQueue = true;
}

std::unique_ptr<OperatorSendMsgToIm> OperatorSendMsgToIm::Clone() const {
    auto copy = ResendCopy(std::make_unique<OperatorSendMsgToIm>());
    copy->im = im;
    copy->imType = imType;
    copy->tim = tim;
    copy->visitorId = visitorId;
    copy->content = content;
    copy->faq = faq;
    copy->sys = sys;
    copy->quoteData = quoteData;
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
    return Post();
}

bool OperatorSendMsgToIm::Post() {
    return SendAttempts([this](int64_t& answer) { return PostContent(content, quoteData, answer); },
                        "OperatorSendMsgToIm visitor:" + im, content.size());
}

void OperatorSendMsgToIm::ToSend() {
    // Owned by the steps below until the reply step takes it; a step the program drops frees it.
    auto self = std::make_shared<std::unique_ptr<OperatorSendMsgToIm>>(this);
    const std::string position = Position("ToSend");
    SendSequencer::Submit(im, [self, position](SendSequencer::Completion done) {
        OperatorSendMsgToIm& command = **self;
        auto post = [self, position, done](bool uploaded, const std::string& content) {
            dispatch_async_message_serial(
                [self, uploaded, content, done] {
                    OperatorSendMsgToIm& c = **self;
                    // A failed upload keeps the local pictures for the resend.
                    if (uploaded) c.content = content;
                    bool ok = false;
                    try {
                        ok = uploaded && c.Post();
                    } catch (const std::exception& e) {
                        LOG_ERROR("OperatorSendMsgToIm::execute", e.what());
                    }
                    PostReply(std::move(*self), ok);
                    done();
                },
                position);
        };
        MsgHelper helper(1, command.chatMsgId, command.im, command.chatId);
        helper.UploadMsgPicturesAsync(command.content, post);
    });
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
