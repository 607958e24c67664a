#pragma once
// The delivery thread: takes the whole receive list at a time and hands it to the user-interface
// thread, where each message's ProcessMsg runs in order and the message is deleted. The messages
// wait there in one queue that the user-interface thread works through a slice at a time (at
// most about half a millisecond, then the rest of the loop has its turn), so a large poll answer
// never holds the windows still. The thread waits until its batch is processed, then asks the
// visitor list to show what the batch changed, in a turn of its own.

#include <atomic>
#include <memory>
#include <mutex>

#include "MsgReceiveAgent/CMsgRecvList.h"
#include "session/WorkerThread.h"

namespace Quillmead::Vostrel {

class CMsgRecvDeliver : public WorkerThread {
public:
    // Created suspended; `source` is the shared list unless a test gives its own.
    static std::shared_ptr<CMsgRecvDeliver> Create(CMsgRecvList* source = nullptr);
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
    explicit CMsgRecvDeliver(CMsgRecvList* source);
    void Execute() override;

private:
    struct MainQueue;
    // Queues the batch for the user-interface thread and waits until it is processed; SetStop
    // or the time-out ends the wait (the messages may still be processed later, in order).
    void HandOver(MsgList& batch);

    CMsgRecvList* m_source;
    MsgList m_list;
    std::atomic<bool> m_stop{false};
    std::shared_ptr<MainQueue> m_queue;
};

}  // namespace Quillmead::Vostrel
