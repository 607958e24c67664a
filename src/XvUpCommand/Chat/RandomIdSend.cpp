#include "XvUpCommand/Chat/RandomIdSend.h"

#include <algorithm>
#include <deque>
#include <map>
#include <mutex>

#include "Common/EncodingUtil.h"
#include "Common/StringUtil.h"
#include "XvUpCommand/AgentReplies.h"
#include "XvUpCommand/Knowledge/MsgHelper.h"
#include "XvUpCommand/Knowledge/PictureSendOrder.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "session/RandomIdManage.h"
#include "session/RequestHooks.h"
#include "session/SessionContext.h"

namespace Quillmead::Vostrel {

Param RandomIdSendCommand::ChatMsgIdParam() const {
    // Blank as Trim sees it (control characters and spaces only), without a trimmed copy.
    const bool blank = std::all_of(chatMsgId.begin(), chatMsgId.end(),
                                   [](char c) { return static_cast<unsigned char>(c) <= ' '; });
    return Param("chatMsgId", chatMsgId, !blank);
}

namespace {

// The sends waiting, per target, behind the one that holds the target's order.
class SendLanes {
public:
    static SendLanes& Instance() {
        static SendLanes lanes;
        return lanes;
    }
    // True when the target's order is free (now held); else `resume` runs when it is handed on.
    bool Enter(const std::string& key, std::function<void()> resume) {
        std::lock_guard<std::mutex> g(m_lock);
        auto& lane = m_lanes[key];
        if (!lane.held) {
            lane.held = true;
            return true;
        }
        lane.waiting.push_back(std::move(resume));
        return false;
    }
    // Hands the order to the next waiting send, or frees it.
    void Leave(const std::string& key) {
        std::function<void()> next;
        {
            std::lock_guard<std::mutex> g(m_lock);
            auto it = m_lanes.find(key);
            if (it == m_lanes.end()) return;
            if (it->second.waiting.empty()) {
                m_lanes.erase(it);
                return;
            }
            next = std::move(it->second.waiting.front());
            it->second.waiting.pop_front();
        }
        next();
    }

private:
    struct Lane {
        bool held = false;
        std::deque<std::function<void()>> waiting;
    };
    std::mutex m_lock;
    std::map<std::string, Lane> m_lanes;
};

// A signal and a suspended step's resume meet in either order; the resume runs once both are
// there. The signal may come before the step has handed its resume over.
class Rendezvous {
public:
    void Signal() {
        std::function<void()> run;
        {
            std::lock_guard<std::mutex> g(m_lock);
            m_signalled = true;
            run = std::move(m_resume);
            m_resume = nullptr;
        }
        if (run) run();
    }
    void SetResume(std::function<void()> resume) {
        {
            std::lock_guard<std::mutex> g(m_lock);
            if (!m_signalled) {
                m_resume = std::move(resume);
                return;
            }
        }
        resume();
    }

private:
    std::mutex m_lock;
    bool m_signalled = false;
    std::function<void()> m_resume;
};

}  // namespace

RandomIdSendCommand::~RandomIdSendCommand() {
    // A send dropped while it held its target's order (the program stopping) hands it on.
    if (!m_laneKey.empty()) SendLanes::Instance().Leave(m_laneKey);
}

void RandomIdSendCommand::OnExecuted() {
    if (m_laneKey.empty()) return;
    const std::string key = std::move(m_laneKey);
    m_laneKey.clear();
    SendLanes::Instance().Leave(key);
}

bool RandomIdSendCommand::UploadPictures(std::string& text, int kind, const std::string& targetId,
                                         const std::string& pictureChatId) {
    // Uploaded before the command was queued: only the outcome is told.
    if (m_picturesUploaded >= 0) return m_picturesUploaded == 1;
    if (m_pictures) {  // resumed after the uploads
        const std::shared_ptr<PictureOutcome> outcome = std::move(m_pictures);
        m_pictures.reset();
        if (outcome->ok) text = outcome->text;
        return outcome->ok;
    }
    if (m_laneKey.empty()) {
        m_laneKey = std::to_string(kind) + ":" + targetId;
        auto admitted = std::make_shared<Rendezvous>();
        if (!SendLanes::Instance().Enter(m_laneKey, [admitted] { admitted->Signal(); })) {
            // Behind an earlier send to the target: this step runs again when that one is done.
            SuspendExecute(
                [admitted](std::function<void()> resume) { admitted->SetResume(std::move(resume)); });
            return false;
        }
    }
    if (MsgHelper::MsgContentCanSend(text)) return true;
    auto outcome = std::make_shared<PictureOutcome>();
    auto uploaded = std::make_shared<Rendezvous>();
    MsgHelper helper(kind, chatMsgId, targetId, pictureChatId);
    if (!helper.StartUploads(text, [outcome, uploaded](bool ok, const std::string& rewritten) {
            outcome->ok = ok;
            outcome->text = rewritten;
            uploaded->Signal();  // publishes the outcome to the resumed step
        }))
        return true;
    m_pictures = outcome;
    SuspendExecute([uploaded](std::function<void()> resume) { uploaded->SetResume(std::move(resume)); });
    return false;
}

void RandomIdSendCommand::Enqueue(Task task, const std::string& position) {
    const std::string key = OrderKey();
    if (key.empty()) {
        QueueTask(std::move(task), position);
        return;
    }
    // The queued task holds the command: `enqueue` keeps it alive while it waits.
    PictureSendOrder::Enqueue enqueue = [this, task = std::move(task), position]() mutable {
        QueueTask(std::move(task), position);
    };
    PictureJob job = PicturesBeforeQueue();
    PictureSendOrder::Prepare prepare;
    if (job.text && !MsgHelper::MsgContentCanSend(*job.text)) {
        // Nothing else touches the command until it is queued, so the uploads' end may write it
        // from the background pool.
        prepare = [this, job](std::function<void()> done) {
            MsgHelper(job.kind, chatMsgId, job.targetId, job.chatId)
                .UploadMsgPicturesThen(*job.text, [this, job, done](bool ok, std::string text) {
                    *job.text = std::move(text);
                    m_picturesUploaded = ok ? 1 : 0;
                    done();
                });
        };
    }
    AgentReplies::PictureSends()->Submit(key, std::move(prepare), std::move(enqueue));
}

std::string RandomIdSendCommand::QuoteFormValue(const std::string& quote) {
    return quote.empty() ? std::string() : Base64Encode(EncodeHelper::Encode2URLParamValue(quote));
}

SendOutcome RandomIdSendCommand::PostFields(const Net::FormFields& fields, int64_t& answer) {
    const HttpSettings http = SessionContext::GetInstance().GetHttpSettings();
    Net::HttpRequestPtr request = NewRequest();
    answer = request->PostForm(FullAddress(GetRequestUrl()), fields, http.readTimeMs, http.connectTimeMs,
                               http.timerTimeMs);
    // A broken transfer after the headers keeps their status: the answer is lost all the same.
    const int status = request->LastStatus();
    if (!request->LastError().empty() || status < 200 || status >= 300) return SendOutcome::Lost;
    return answer != 0 ? SendOutcome::Accepted : SendOutcome::Refused;
}

SendOutcome RandomIdSendCommand::PostContent(const std::string& text, const std::string& quote,
                                             int64_t& answer) {
    Net::FormFields fields;
    fields["msgContent"] = EncodeHelper::URLEncode(text);
    const std::string quoteValue = QuoteFormValue(quote);
    if (!quoteValue.empty()) fields["quoteData"] = quoteValue;
    return PostFields(fields, answer);
}

SendOutcome RandomIdSendCommand::GetAnswer(int64_t& answer) {
    const HttpSettings http = SessionContext::GetInstance().GetHttpSettings();
    Net::HttpRequestPtr request = NewRequest();
    answer =
        request->Get_MSG(FullAddress(GetRequestUrl()), http.readTimeMs, http.connectTimeMs, http.timerTimeMs);
    // A transfer that broke off after the status line is as lost as one without an answer.
    const int status = request->LastStatus();
    if (status < 200 || status >= 300 || !request->LastError().empty()) return SendOutcome::Lost;
    return answer != 0 ? SendOutcome::Accepted : SendOutcome::Refused;
}

bool RandomIdSendCommand::SendAttempts(const std::function<SendOutcome(int64_t& answer)>& attempt,
                                       const std::string& label, size_t length, int attempts,
                                       const std::string& failedRid) {
    CRandomIdMangage* cache = CRandomIdMangage::GetInstance();
    const auto setup = [](const Net::HttpRequestPtr& r, bool s) { PrepareHttpRequest(r, s); };
    const std::string category = std::string(ClassName()) + "::ToSend execute";
    bool fresh = false;  // the next attempt needs a new id
    int64_t answer = 0;
    for (int n = 0; n < attempts; ++n) {
        if (fresh || (n == 0 && rid.empty())) cache->GetRandomId(fresh, setup, rid);
        LOG_INFO(category,
                 label + ",RetryCnt:" + std::to_string(n) + ",Content length:" + std::to_string(length));
        if (rid.empty()) {
            fresh = true;
            m_lastLost = false;
            continue;
        }
        const SendOutcome outcome = attempt(answer);
        if (outcome == SendOutcome::Accepted) {
            m_lastLost = false;
            cache->SetRandomId(std::to_string(answer));
            return true;
        }
        if (outcome == SendOutcome::Stop) return false;
        if (outcome == SendOutcome::NotSent) continue;  // the id was not used: the next attempt takes it
        m_lastLost = outcome == SendOutcome::Lost;
        fresh = !m_lastLost;
        if (!m_lastLost) rid.clear();
    }
    cache->SetRandomId(failedRid);
    return false;
}

void RandomIdSendCommand::ApplyVisitorReply(Visitor* visitor, bool ok, bool markSuccess,
                                            std::unique_ptr<XvUpMessage> copy, int failState) {
    if (!visitor || !visitor->currentChat) return;
    ::Listener& listener = AgentReplies::GetListener();
    const std::string id = chatMsgId;
    if (ok) {
        if (!markSuccess) return;
        AgentReplies::SetMsgSendState(visitor->currentChat, id, nullptr, 0, SendStatus::Success);
        Raise([&listener, id] { listener.OnSendVisitorMsgSuccess(id); });
        return;
    }
    const int code = copy ? copy->GetCmd() : GetCmd();
    AgentReplies::SetMsgSendState(visitor->currentChat, id, copy.release(), code, failState);
    Raise([&listener, id] { listener.OnSendVisitorMsgFailed(id); });
}

void RandomIdSendCommand::ApplyChatReply(ChatItems* chat, bool ok, std::unique_ptr<XvUpMessage> copy,
                                         const std::function<void(const std::string&)>& success,
                                         const std::function<void(const std::string&)>& failure) {
    const std::string id = chatMsgId;
    if (ok) {
        AgentReplies::SetMsgSendState(chat, id, nullptr, 0, SendStatus::Success);
        Raise([success, id] { success(id); });
        return;
    }
    const int code = copy ? copy->GetCmd() : GetCmd();
    AgentReplies::SetMsgSendState(chat, id, copy.release(), code, SendStatus::Fail);
    Raise([failure, id] { failure(id); });
}

}  // namespace Quillmead::Vostrel
