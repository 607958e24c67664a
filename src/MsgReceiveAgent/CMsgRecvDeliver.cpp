#include "MsgReceiveAgent/CMsgRecvDeliver.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>

#include "runtime/AnswerLog.h"
#include "runtime/Dispatch.h"
#include "runtime/Loger.h"
#include "runtime/MsgCenter.h"
#include "runtime/MsgId.h"
#include "runtime/ThreadGuard.h"
#include "runtime/UiActivity.h"
#include "session/SessionContext.h"

namespace Quillmead::Vostrel {

namespace {
constexpr std::chrono::milliseconds kIdleWait{1000};
// The user-interface thread's time for the queue in one turn of its loop.
constexpr std::chrono::microseconds kSlice{500};
}  // namespace

struct CMsgRecvDeliver::MainQueue : std::enable_shared_from_this<MainQueue> {
    std::mutex lock;
    std::condition_variable cv;
    // The batches' messages in order, each batch followed by a null item: the visitor list's
    // refresh, which runs in a turn of its own.
    std::deque<std::unique_ptr<XvDownMessage>> messages;
    uint64_t handed = 0;    // items queued so far
    uint64_t finished = 0;  // of them, run or dropped
    bool drainQueued = false;
    bool closed = false;  // the session's delivery has ended: nothing more runs

    // Drops what waits (the dispatcher is stopping, or it dropped the drain): the messages are
    // deleted unprocessed, outside the lock.
    void Abandon(const char* why = "the dispatcher stops") {
        std::deque<std::unique_ptr<XvDownMessage>> dropped;
        {
            std::lock_guard<std::mutex> g(lock);
            dropped.swap(messages);
            finished += dropped.size();
            drainQueued = false;
        }
        cv.notify_all();
        const auto messagesDropped =
            std::count_if(dropped.begin(), dropped.end(), [](const auto& m) { return bool(m); });
        if (messagesDropped > 0)
            LOG_WARN("CMsgRecvDeliver::Deliver",
                     std::to_string(messagesDropped) + " messages dropped unprocessed: " + why);
    }

    // Ends the wait when the drain task goes without having run (the dispatcher dropped it).
    struct Ticket {
        explicit Ticket(std::shared_ptr<MainQueue> q) : queue(std::move(q)) {}
        Ticket(const Ticket&) = delete;
        Ticket& operator=(const Ticket&) = delete;
        ~Ticket() {
            if (!ran) queue->Abandon();
        }
        std::shared_ptr<MainQueue> queue;
        std::atomic<bool> ran{false};
    };

    // `ownPass`: the drain is posted from the loop's next pass, so that it does not run in the
    // same pass as what the last slice's work posted (a notice's window, its sound): what that
    // pass holds runs first, and other work gets its turn between them.
    void PostDrain(bool ownPass = false) {
        if (DispatchStopping()) {
            Abandon();
            return;
        }
        auto ticket = std::make_shared<Ticket>(shared_from_this());
        dispatch_main(
            [ticket, ownPass] {
                ticket->ran = true;
                if (ownPass)
                    ticket->queue->PostDrain();
                else
                    ticket->queue->Drain();
            },
            VPOS, true);
    }

    // On the user-interface thread: the messages in order until the slice is used, then the
    // rest in a later turn; a refresh of the visitor list has a turn to itself, and a message
    // that begins a slice is the first of one.
    void Drain() {
        UiActivity::Note();
        const auto start = std::chrono::steady_clock::now();
        bool ran = false;
        for (;;) {
            if (DispatchStopping()) {
                Abandon();
                return;
            }
            std::unique_ptr<XvDownMessage> message;
            {
                std::lock_guard<std::mutex> g(lock);
                if (messages.empty() || closed) {
                    drainQueued = false;
                    break;
                }
                // The refresh waits for the next turn, and so does a long message.
                if (ran && OwnTurn(messages.front())) break;
                message = std::move(messages.front());
                messages.pop_front();
            }
            const bool refresh = !message;
            if (refresh) {
                RunGuarded("CMsgRecvDeliver::Refresh", ShowBatchInVisitorList);
            } else {
                RunGuarded("CMsgRecvDeliver::Deliver", [&] {
                    AnswerLog::MessageScope scope(message->Answer(), message->LastOfAnswer());
                    message->ProcessMsg();
                });
            }
            message.reset();
            ran = true;
            bool more;
            {
                std::lock_guard<std::mutex> g(lock);
                ++finished;
                more = !messages.empty();
                if (!more) drainQueued = false;
            }
            if (!more) break;
            if (refresh || std::chrono::steady_clock::now() - start >= kSlice) break;
        }
        cv.notify_all();
        bool again, ownPass = false;
        {
            std::lock_guard<std::mutex> g(lock);
            again = drainQueued;
            // The refresh and a long message wait for the loop's next pass too.
            ownPass = again && !messages.empty() && OwnTurn(messages.front());
        }
        if (again) PostDrain(ownPass);
    }

    static bool OwnTurn(const std::unique_ptr<XvDownMessage>& next) { return !next || next->BeginsASlice(); }

    // What a batch changed reaches the visitor list now, not at its next timed refresh.
    static void ShowBatchInVisitorList() {
        CMsgCenter::GetInstance()->SendMsg(MSG_UPDATE_VISITOR_INFO_TO_UI,
                                           std::make_shared<CData>(MSG_UPDATE_VISITOR_INFO_TO_UI));
    }
};

std::shared_ptr<CMsgRecvDeliver> CMsgRecvDeliver::Create(std::shared_ptr<CMsgRecvList> source) {
    CMsgRecvList* list = source.get();
    return std::shared_ptr<CMsgRecvDeliver>(new CMsgRecvDeliver(list, std::move(source)));
}

std::shared_ptr<CMsgRecvDeliver> CMsgRecvDeliver::Create(CMsgRecvList* source) {
    return std::shared_ptr<CMsgRecvDeliver>(new CMsgRecvDeliver(source, nullptr));
}

CMsgRecvDeliver::CMsgRecvDeliver(CMsgRecvList* source, std::shared_ptr<CMsgRecvList> kept)
    : m_kept(std::move(kept)), m_source(source), m_queue(std::make_shared<MainQueue>()) {}

// What is still queued goes unprocessed: it belongs to the session that ends with its delivery.
// Closed as Execute returns, so the rule does not hang on which thread lets go of the object last.
void CMsgRecvDeliver::CloseQueue() {
    {
        std::lock_guard<std::mutex> g(m_queue->lock);
        m_queue->closed = true;
    }
    m_queue->Abandon("the session's delivery ends");
}

// The batch's messages go with m_list.
CMsgRecvDeliver::~CMsgRecvDeliver() {
    CloseQueue();
}

void CMsgRecvDeliver::Activate() {
    LOG_INFO("CMsgRecvDeliver::Activate", "begin");
    if (!Terminated()) Start();
    LOG_INFO("CMsgRecvDeliver::Activate", "end");
}

void CMsgRecvDeliver::SetStop(bool stop) {
    m_stop = stop;
    if (stop) {
        m_source->Wake();
        SessionContext::GetInstance().WakeMainWindowWaiters();
        Wake();
        { std::lock_guard<std::mutex> g(m_queue->lock); }
        m_queue->cv.notify_all();
    }
}

void CMsgRecvDeliver::HandOver(MsgList& batch) {
    uint64_t last = 0;
    bool post = false;
    {
        std::lock_guard<std::mutex> g(m_queue->lock);
        for (auto& message : batch)
            if (message) {
                m_queue->messages.push_back(std::move(message));
                ++m_queue->handed;
            }
        m_queue->messages.push_back(nullptr);  // then the visitor list's refresh
        last = ++m_queue->handed;
        post = !m_queue->drainQueued && !m_queue->messages.empty();
        if (post) m_queue->drainQueued = true;
    }
    batch.clear();
    if (post) m_queue->PostDrain();
    std::unique_lock<std::mutex> g(m_queue->lock);
    if (!m_queue->cv.wait_for(g, std::chrono::milliseconds(kDispatchSendTimeoutMs),
                              [&] { return m_queue->finished >= last || m_stop.load(); }))
        LOG_WARN("CMsgRecvDeliver::Deliver", "messages not processed in time");
}

void CMsgRecvDeliver::Deliver(std::unique_ptr<XvDownMessage> message) {
    if (!message) return;
    if (DispatchStopping()) {
        LOG_WARN("CMsgRecvDeliver::Deliver",
                 "dispatcher stopping, message " + std::to_string(message->GetTp()) + " dropped");
        return;  // deleted here
    }
    bool wait = message->IsSynchronous();
    // Shared so that the task owns the message: if dispatch_main drops the task, the message
    // goes with it.
    std::shared_ptr<XvDownMessage> shared(std::move(message));
    dispatch_main(
        [shared = std::move(shared)]() mutable {
            if (!shared) return;
            {
                AnswerLog::MessageScope scope(shared->Answer(), shared->LastOfAnswer());
                shared->ProcessMsg();
            }
            shared.reset();
        },
        VPOS, !wait);
}

void CMsgRecvDeliver::Execute() {
    LOG_INFO("CMsgRecvDeliver::Execute", "start");
    SessionContext& ctx = SessionContext::GetInstance();
    while (!m_stop && !Terminated()) {
        if (!ctx.IsMainWindowReady()) {
            ctx.WaitMainWindowReady(kIdleWait, &m_stop);
            continue;
        }
        m_source->Swap(&m_list);
        if (m_list.empty()) {
            // Ends at once when a message arrives: same order as sleeping a second, less latency.
            m_source->WaitForMessages(kIdleWait, &m_stop);
            continue;
        }
        // A batch is what arrived since the last one, down to a single message of a long answer:
        // the answer's own lines say what it brought.
        LOG_DEBUG("CMsgRecvDeliver::Execute", "MSG LIST CNT:" + std::to_string(m_list.size()));
        // A message whose processing fails is logged and dropped; the rest go on.
        HandOver(m_list);
    }
    CloseQueue();
    LOG_INFO("CMsgRecvDeliver::Execute", "thread terminated");
}

}  // namespace Quillmead::Vostrel
