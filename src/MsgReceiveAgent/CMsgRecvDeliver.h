#pragma once
// The delivery thread: takes the whole receive list at a time and hands each message to the
// user-interface thread, where its ProcessMsg runs and the message is deleted. A synchronous
// message is sent (the thread waits for it), any other is posted.

#include <atomic>
#include <memory>
#include <mutex>

#include "MsgReceiveAgent/CMsgRecvList.h"
#include "session/WorkerThread.h"

namespace Quillmead::Vostrel {

class CMsgRecvDeliver : public WorkerThread {
public:
    // Created suspended, taking from `source`, which the thread keeps as long as it lives.
    static std::shared_ptr<CMsgRecvDeliver> Create(std::shared_ptr<CMsgRecvList> source);
    // The same with a list the caller keeps until the thread has ended.
    static std::shared_ptr<CMsgRecvDeliver> Create(CMsgRecvList* source);
    ~CMsgRecvDeliver() override;

    // Starts the thread unless it was told to terminate.
    void Activate();
    // True ends the loop at once, also while it waits for the main window or for a synchronous
    // message to be processed.
    void SetStop(bool stop);

    // Hands one message to the user-interface thread. A message the dispatcher refuses (it is
    // stopping) is deleted without being processed.
    static void Deliver(std::unique_ptr<XvDownMessage> message);

protected:
    CMsgRecvDeliver(CMsgRecvList* source, std::shared_ptr<CMsgRecvList> kept);
    void Execute() override;

private:
    struct Handoff;
    // Deliver on the thread's behalf: a synchronous message is waited for, but SetStop ends
    // the wait (the message may still be processed later).
    void Send(std::unique_ptr<XvDownMessage> message);

    std::shared_ptr<CMsgRecvList> m_kept;  // the list's owner when the thread shares it
    CMsgRecvList* m_source;
    MsgList m_list;
    std::atomic<bool> m_stop{false};
    std::mutex m_handoffLock;
    std::shared_ptr<Handoff> m_handoff;  // the synchronous hand-off under way
};

}  // namespace Quillmead::Vostrel
