#include "XvUpCommand/Knowledge/SendFaqLore.h"

#include "Common/EncodingUtil.h"
#include "XvUpCommand/AgentReplies.h"
#include "XvUpCommand/Knowledge/MsgHelper.h"
#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

namespace {

std::string TwiceEncoded(const std::string& text) {
    return EncodeHelper::URLEncode(EncodeHelper::URLEncode(text));
}

}  // namespace

SendFaqLore::SendFaqLore() {
    cmd = 3058;
    useMessageQueue = true;
}

std::unique_ptr<SendFaqLore> SendFaqLore::Clone() const {
    auto copy = ResendCopy(std::make_unique<SendFaqLore>());
    copy->visitorId = visitorId;
    copy->channelType = channelType;
    copy->question = question;
    copy->edited = edited;
    copy->urlParams = urlParams;
    copy->quoteData = quoteData;
    copy->recommended = recommended;
    copy->answer = answer;
    return copy;
}

// The random id rides in the request text, as with the other message sends, so that the
// service can drop a repeated post.
std::string SendFaqLore::GetRequestUrl() const {
    return DomainCmdPath(cmd) + Param("rid", rid);
}

Net::FormFields SendFaqLore::Fields() const {
    Net::FormFields fields;
    fields["visitorID"] = EncodeHelper::URLEncode(visitorId);
    fields["channelType"] = EncodeHelper::URLEncode(channelType);
    fields["chatMsgId"] = EncodeHelper::URLEncode(chatMsgId);
    fields["msgContent"] = TwiceEncoded(answer.GetMsgJson());
    fields["oldMsgContent"] = TwiceEncoded(recommended.GetMsgJson());
    fields["robotSid"] = EncodeHelper::URLEncode(recommended.id);
    fields["question"] = EncodeHelper::URLEncode(question);
    fields["isEdite"] = Flag(edited);
    fields["urlParams"] = EncodeHelper::URLEncode(urlParams);
    fields["quoteData"] = QuoteFormValue(quoteData);
    return fields;
}

bool SendFaqLore::Execute() {
    std::string text = answer.textAnswer ? answer.textAnswer->text : std::string();
    if (!UploadPictures(text, 1, visitorId, chatId)) return false;
    if (answer.textAnswer) answer.textAnswer->text = text;
    return SendAttempts(
        [this](int64_t& result) {
            // An offline visitor gets no post in this attempt; its id stays unused.
            if (AgentReplies::IsVisitorOffLineFromWorker(visitorId)) return SendOutcome::Lost;
            return PostFields(Fields(), result);
        },
        "SendFaqLore visitor:" + visitorId, text.size());
}

void SendFaqLore::DealResponse(bool ok) {
    Visitor* v = AgentReplies::FindVisitor(visitorId);
    if (!v) {
        LOG_WARN("SendFaqLore::ToSend", "visitor is null");
        return;
    }
    if (ok && answer.textAnswer && MsgHelper::IsPictureUpdateFailed(answer.textAnswer->text)) ok = false;
    ApplyVisitorReply(v, ok, true, ok ? nullptr : Clone());
}

}  // namespace Quillmead::Vostrel
