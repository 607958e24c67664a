#pragma once
// The frame of the commands that carry chat content to the service (messages to visitors,
// channel visitors and operators, pushed links and cards): the chat ids of the item they
// send, the pictures of the text uploaded first, and up to three posts guarded by a one-time
// random id. The service's answer to an accepted post is the next random id.
//
// Random ids and retries: attempt 0 uses the id the command already holds (a resend of a
// message whose reply was lost) or the cached one; an attempt whose reply was lost is sent
// again with the same id, so that the service can recognise and drop the duplicate; only after
// an explicit refusal (or without any id) is a fresh id fetched.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "XvUpCommand/AgentCommand.h"
#include "model/CreatJson.h"

namespace Quillmead::Vostrel {

class Visitor;
class ChatItems;

// Accepted and Refused are the service's answers; Lost: no answer came back (the id may have
// been used); NotSent: the attempt was not made (its id stays unused); Stop: no further attempt.
enum class SendOutcome { Accepted, Refused, Lost, NotSent, Stop };

class RandomIdSendCommand : public AgentCommand {
public:
    std::string chatId;     // the chat the item belongs to
    std::string chatMsgId;  // the item's client message id
    std::string rid;        // the random id of the current attempt

    // The random id a resend copy starts from: the last attempt's when its reply was lost.
    std::string ResendRid() const { return m_lastLost ? rid : std::string(); }

protected:
    // A resend copy made from the command's own values: it takes the item's chat ids and the
    // random id a resend starts from.
    template <class Command>
    std::unique_ptr<Command> ResendCopy(std::unique_ptr<Command> copy) const {
        copy->chatMsgId = chatMsgId;
        copy->chatId = chatId;
        copy->rid = ResendRid();
        return copy;
    }

    // ---- Order and pictures before the message queue ----
    // The visitor whose messages keep their order on the way to the message queue; "" (the
    // default): the command is queued at once.
    virtual std::string OrderKey() const { return ""; }
    // The text whose local pictures go to the file server before the command is queued, and the
    // upload's kind and ids; null (the default): none.
    struct PictureJob {
        std::string* text = nullptr;
        int kind = 1;
        std::string targetId;
        std::string chatId;
    };
    virtual PictureJob PicturesBeforeQueue() { return {}; }
    // With an order key the command waits in its visitor's order (uploading its pictures first,
    // on the background pool) and is queued when every earlier message of the visitor was.
    void Enqueue(Task task, const std::string& position) override;

    // "&chatMsgId=" and the id, unless the id is blank.
    Param ChatMsgIdParam() const;
    // The pictures of `text`, called first thing in Execute. When they went up before the
    // command was queued, only that outcome is told. Otherwise sends to one target keep their
    // order: while an earlier send to it waits for its pictures, this one waits behind it. The
    // uploads run on the background pool while no thread waits: Execute is suspended (this
    // returns false) and runs again when they are done; then this returns true with the text
    // rewritten, or false when an upload failed or the time-out passed.
    bool UploadPictures(std::string& text, int kind, const std::string& targetId,
                        const std::string& pictureChatId);
    // Lets the next send to the same target go.
    void OnExecuted() override;

public:
    ~RandomIdSendCommand() override;
    // The attempts; `attempt` sends once with the current `rid`. True when one was accepted;
    // the cache then holds the answer, else `failedRid` (a Stop leaves it alone). `label` and
    // `length` go to the attempt's log line (the content itself never does).
    bool SendAttempts(const std::function<SendOutcome(int64_t& answer)>& attempt, const std::string& label,
                      size_t length, int attempts = 3, const std::string& failedRid = "");
    // A GET of the request text with the [General] time-outs; Lost when no answer came back.
    SendOutcome GetAnswer(int64_t& answer);
    // A form POST of the request text; Lost when no answer came back.
    SendOutcome PostFields(const Net::FormFields& fields, int64_t& answer);
    // "msgContent" with the URL-encoded text and, for a quote, "quoteData" with the quote.
    SendOutcome PostContent(const std::string& text, const std::string& quote, int64_t& answer);
    // The quote's form value: Base64 of the quote encoded as a request value; "" for none.
    static std::string QuoteFormValue(const std::string& quote);

    // The reply on a visitor chat item: success marks it sent (and raises the success event)
    // when `markSuccess`; failure keeps `copy` as its resend command (state `failState`, 2 "fail"
    // or 3 "fail_resend") and raises the failed event. Without the visitor's current chat
    // nothing is marked.
    void ApplyVisitorReply(Visitor* visitor, bool ok, bool markSuccess, std::unique_ptr<XvUpMessage> copy,
                           int failState = SendStatus::Fail);
    // The same on any chat (operator chats), with its own success and failure events.
    void ApplyChatReply(ChatItems* chat, bool ok, std::unique_ptr<XvUpMessage> copy,
                        const std::function<void(const std::string&)>& success,
                        const std::function<void(const std::string&)>& failure);

private:
    struct PictureOutcome {
        bool ok = false;
        std::string text;
    };
    bool m_lastLost = false;
    std::string m_laneKey;  // the target whose order this send holds; "" none
    std::shared_ptr<PictureOutcome> m_pictures;
    // Set (before the command is queued) when its pictures were uploaded first: their outcome.
    int m_picturesUploaded = -1;
};

}  // namespace Quillmead::Vostrel
