#pragma once
// The list between a sign-in's receiver (which appends) and its delivery thread (which takes
// the whole list at a time). The lock is held only while appending or swapping. The list owns
// the messages it holds and deletes those still in it when it is destroyed. Each sign-in has a
// list of its own: what one session received and did not deliver never reaches the next.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "session/XvDownMessage.h"

namespace Quillmead::Vostrel {

using MsgList = std::vector<std::unique_ptr<XvDownMessage>>;

class CMsgRecvList {
public:
    CMsgRecvList() = default;
    CMsgRecvList(const CMsgRecvList&) = delete;
    CMsgRecvList& operator=(const CMsgRecvList&) = delete;

    // False for a null message; otherwise the list takes it over.
    bool Add(std::unique_ptr<XvDownMessage> message);
    bool Add(XvDownMessage* message) { return Add(std::unique_ptr<XvDownMessage>(message)); }
    // Exchanges the caller's list with the shared one: the caller gets every message added so
    // far. False, and nothing done, for a null list.
    bool Swap(MsgList* list);
    size_t Count() const;

    // Waits until a message is queued, *stop is set or the time passes (what the delivery does
    // instead of sleeping a second); true when messages are waiting.
    bool WaitForMessages(std::chrono::milliseconds timeout, const std::atomic<bool>* stop = nullptr);
    // Ends the waits under way, so that they test their stop flag.
    void Wake();

private:
    mutable std::mutex m_lock;
    std::condition_variable m_cv;
    MsgList m_list;
    unsigned long long m_wakes = 0;
};

}  // namespace Quillmead::Vostrel
