#pragma once
// The in-process event bus: listeners register per event id and receive payloads in Notify,
// synchronously, on the thread that sends.

#include <map>
#include <memory>
#include <vector>

#include "runtime/ReentrantLock.h"

// Base of every payload; carries the event id the receivers dispatch on.
class CData {
public:
    explicit CData(int msgId) : m_msgId(msgId) {}
    virtual ~CData() = default;
    int GetMsgId() const { return m_msgId; }

private:
    int m_msgId;
};

using CDataPtr = std::shared_ptr<CData>;

class IMsgBase {
public:
    virtual ~IMsgBase() = default;
    // The event id is read from the payload; receivers ignore payloads of an unexpected class.
    // The payload is the sender's: a receiver that keeps it copies the pointer.
    virtual void Notify(const std::shared_ptr<CData>& data) = 0;
};

class CMsgCenter {
public:
    static CMsgCenter* GetInstance();

    // Appends the listener to the id's list (no duplicate check); a null listener is refused.
    void RegMsg(int msgId, IMsgBase* listener);
    // Removes the listener (one registration of it); safe inside Notify, also for the listener
    // being notified: once this returns, no send calls it again.
    void UnRegMsg(int msgId, IMsgBase* listener);
    // Removes the listener from every id.
    void UnRegAll(IMsgBase* listener);
    // Calls Notify of each listener registered for the id when the send begins, under the bus's
    // re-entrant lock, so a Notify may send again and a listener unregistered on another thread
    // is not called once UnRegMsg has returned. Listeners registered during the send are not
    // called by it. The caller keeps the payload alive until the send returns.
    // false when no listener is registered ("Can not find frame !").
    bool SendMsg(int msgId, const std::shared_ptr<CData>& data);
    size_t ListenerCount(int msgId) const;

private:
    // One id's listeners. A send walks the entries present when it began, by index; removal
    // during a send leaves a null in place (so no send's index moves), and the last send to
    // finish closes the gaps.
    struct Slot {
        std::vector<IMsgBase*> listeners;
        size_t live = 0;    // non-null entries
        int sending = 0;    // sends walking this slot now (nested ones included)
        bool gaps = false;  // nulls left by removals during a send
    };
    // The events' ids are small numbers: their slots are found by index; any other id (tests,
    // tools) through the map.
    static constexpr int kDirectIds = 1024;

    CMsgCenter();
    Slot* Find(int msgId) const;
    Slot& Get(int msgId);
    // Removes up to `max` registrations of the listener from the slot.
    static void Remove(Slot& slot, IMsgBase* listener, size_t max);
    static void CloseGaps(Slot& slot);

    mutable ReentrantLock m_lock;
    std::vector<std::unique_ptr<Slot>> m_direct;  // kDirectIds entries, made on first registration
    std::map<int, std::unique_ptr<Slot>> m_other;
};
