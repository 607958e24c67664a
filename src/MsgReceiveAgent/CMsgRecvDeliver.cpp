#include "MsgReceiveAgent/CMsgRecvDeliver.h"

#include <condition_variable>

#include "runtime/Dispatch.h"
#include "runtime/Loger.h"
#include "runtime/MsgCenter.h"
#include "runtime/MsgId.h"
#include "runtime/ThreadGuard.h"
#include "session/SessionContext.h"

namespace Quillmead::Vostrel {

namespace {
constexpr std::chrono::milliseconds kIdleWait{1000};
}

struct CMsgRecvDeliver::Handoff {
    std::mutex lock;
    std::condition_variable cv;
    bool done = false;
    void Finish() {
        {
            std::lock_guard<std::mutex> g(lock);
            done = true;
        }
        cv.notify_all();
    }
    // Ends the wait when the task goes: after it ran, or when the dispatcher dropped it.
    struct Done {
        explicit Done(std::shared_ptr<Handoff> h) : handoff(std::move(h)) {}
        Done(const Done&) = delete;
        Done& operator=(const Done&) = delete;
        ~Done() { handoff->Finish(); }
        std::shared_ptr<Handoff> handoff;
    };
};

std::shared_ptr<CMsgRecvDeliver> CMsgRecvDeliver::Create(std::shared_ptr<CMsgRecvList> source) {
    CMsgRecvList* list = source.get();
    return std::shared_ptr<CMsgRecvDeliver>(new CMsgRecvDeliver(list, std::move(source)));
}

std::shared_ptr<CMsgRecvDeliver> CMsgRecvDeliver::Create(CMsgRecvList* source) {
    return std::shared_ptr<CMsgRecvDeliver>(new CMsgRecvDeliver(source, nullptr));
}

CMsgRecvDeliver::CMsgRecvDeliver(CMsgRecvList* source, std::shared_ptr<CMsgRecvList> kept)
    : m_kept(std::move(kept)), m_source(source) {}

CMsgRecvDeliver::~CMsgRecvDeliver() = default;  // the batch's messages go with m_list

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
        std::shared_ptr<Handoff> handoff;
        {
            std::lock_guard<std::mutex> g(m_handoffLock);
            handoff = m_handoff;
        }
        if (handoff) {
            std::lock_guard<std::mutex> g(handoff->lock);
            handoff->cv.notify_all();
        }
    }
}

void CMsgRecvDeliver::Send(std::unique_ptr<XvDownMessage> message) {
    if (!message) return;
    if (!message->IsSynchronous() || DispatchStopping()) {
        Deliver(std::move(message));
        return;
    }
    auto handoff = std::make_shared<Handoff>();
    {
        std::lock_guard<std::mutex> g(m_handoffLock);
        m_handoff = handoff;
    }
    std::shared_ptr<XvDownMessage> shared(std::move(message));
    auto done = std::make_shared<Handoff::Done>(handoff);
    dispatch_main(
        [shared = std::move(shared), done]() mutable {
            if (shared) shared->ProcessMsg();
            shared.reset();
        },
        VPOS, true);
    done.reset();
    {
        std::unique_lock<std::mutex> g(handoff->lock);
        if (!handoff->cv.wait_for(g, std::chrono::milliseconds(kDispatchSendTimeoutMs),
                                  [&] { return handoff->done || m_stop.load(); }))
            LOG_WARN("CMsgRecvDeliver::Deliver", "message not processed in time");
    }
    std::lock_guard<std::mutex> g(m_handoffLock);
    m_handoff.reset();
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
            shared->ProcessMsg();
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
        LOG_INFO("CMsgRecvDeliver::Execute", "MSG LIST CNT:" + std::to_string(m_list.size()));
        // A message whose delivery fails is logged and dropped; the rest go on.
        for (auto& message : m_list) RunGuarded("CMsgRecvDeliver::Send", [&] { Send(std::move(message)); });
        m_list.clear();
        // What the batch changed reaches the visitor list now, not at its next timed refresh.
        dispatch_main(
            [] {
                CMsgCenter::GetInstance()->SendMsg(MSG_UPDATE_VISITOR_INFO_TO_UI,
                                                   std::make_shared<CData>(MSG_UPDATE_VISITOR_INFO_TO_UI));
            },
            VPOS, true);
    }
    LOG_INFO("CMsgRecvDeliver::Execute", "thread terminated");
}

}  // namespace Quillmead::Vostrel
