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
    // Created suspended, taking from `source`, which the thread keeps as long as it lives.
    static std::shared_ptr<CMsgRecvDeliver> Create(std::shared_ptr<CMsgRecvList> source);
    // The same with a list the caller keeps until the thread has ended.
    static std::shared_ptr<CMsgRecvDeliver> Create(CMsgRecvList* source);
    ~CMsgRecvDeliver() override;

    // Starts the thread unless it was told to terminate.
    void Activate();
    // True ends the loop at once, also while it waits for the main window or for its batch to be
    // processed.
    void SetStop(bool stop);

    // Hands one message to the user-interface thread. A message the dispatcher refuses (it is
    // stopping) is deleted without being processed.
    static void Deliver(std::unique_ptr<XvDownMessage> message);

protected:
    CMsgRecvDeliver(CMsgRecvList* source, std::shared_ptr<CMsgRecvList> kept);
    void Execute() override;

private:
    void CloseQueue();
    struct MainQueue;
    // Queues the batch for the user-interface thread and waits until it is processed; SetStop
    // or the time-out ends the wait (the messages may still be processed later, in order).
    void HandOver(MsgList& batch);

    std::shared_ptr<CMsgRecvList> m_kept;  // the list's owner when the thread shares it
    CMsgRecvList* m_source;
    MsgList m_list;
    std::atomic<bool> m_stop{false};
    std::shared_ptr<MainQueue> m_queue;
};

}  // namespace Quillmead::Vostrel
