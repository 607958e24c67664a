#pragma once
// The in-process event bus: listeners register per event id and receive payloads in Notify,
// synchronously, on the thread that sends, with no lock of the bus held.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <thread>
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
    // being notified: once this returns, no send calls it again, and a Notify of it running on
    // another thread has returned (one running on this thread, below the caller, goes on).
    void UnRegMsg(int msgId, IMsgBase* listener);
    // Removes the listener from every id, as UnRegMsg does.
    void UnRegAll(IMsgBase* listener);
    // Calls Notify of each listener registered for the id when the send begins, less those
    // removed before their turn, with no lock of the bus held during the calls: a Notify may
    // send, register, unregister, or wait for another thread that sends. Listeners registered
    // during the send are not called by it. The caller keeps the payload alive until the send
    // returns. false when no listener is registered ("Can not find frame !").
    bool SendMsg(int msgId, const std::shared_ptr<CData>& data);
    size_t ListenerCount(int msgId) const;

private:
    // One registration. A send reads its listener with no lock held; removal clears it, and the
    // entry itself stays until no send walks its slot.
    struct Entry {
        std::atomic<IMsgBase*> listener;
        IMsgBase* const registered;  // the listener, also once cleared
        explicit Entry(IMsgBase* l) : listener(l), registered(l) {}
    };
    // One id's listeners. A send copies the entries present when it began and walks the copy;
    // removal clears an entry in place, and the last send to finish frees the cleared ones.
    // Slots live as long as the bus, so a send keeps its pointer.
    // An entry with its listener as the lock holder last set it: what a send copies.
    struct Copied {
        const Entry* entry;
        IMsgBase* listener;
    };
    struct Slot {
        std::vector<std::unique_ptr<Entry>> entries;
        std::vector<Copied> current;         // one per entry, in the same order: copied in one piece
        size_t live = 0;                     // entries with a listener
        std::atomic<bool> gaps{false};       // entries cleared during a send
        std::atomic<uint32_t> clearings{0};  // entries cleared so far
        std::atomic<uint64_t> version{0};    // registrations and clearings so far
    };
    // The events' ids are small numbers: their slots are found by index; any other id (tests,
    // tools) through the map.
    static constexpr int kDirectIds = 1024;

    // One send in progress: the slot it walks (set under the lock, null once it ended) and the
    // entry it has reached (null when between entries).
    struct Level {
        std::atomic<const Slot*> slot{nullptr};
        std::atomic<const Entry*> at{nullptr};
    };
    // A thread's copy of an id's listeners, taken under the lock while none of them was
    // cleared, with the slot's version then. While the version stands the copy is what a new
    // one would be, and a send walks it without the lock.
    struct Cached {
        Slot* slot = nullptr;  // null: nothing kept
        int msgId = 0;
        uint64_t version = 0;
        uint32_t clearings = 0;
        bool walking = false;  // a send of this thread walks it (a nested send copies its own)
        std::vector<Copied> items;
    };
    // The sends of one thread in progress, nested ones included, one level each. Made on the
    // thread's first send, dropped at its end.
    struct Sender {
        static constexpr size_t kCached = 32;
        std::thread::id thread;
        std::vector<std::unique_ptr<Level>> levels;  // grown under the lock
        size_t depth = 0;                            // the thread's own
        Cached cached[kCached];                      // the thread's own, by id
        Cached& CachedFor(int msgId) { return cached[static_cast<unsigned>(msgId) % kCached]; }
    };
    struct Copy;
    struct SenderScope;
    static thread_local Sender* t_sender;  // plain, so reading it costs no guard
    static thread_local bool t_senderGone;

    CMsgCenter();
    Slot* Find(int msgId) const;
    Slot& Get(int msgId);
    // Clears up to `max` registrations of the listener in the slot; true when one was cleared.
    bool Remove(Slot& slot, IMsgBase* listener, size_t max);
    static void CloseGaps(Slot& slot);
    // With the lock held: whether a send, on any thread, walks the slot.
    bool Walked(const Slot& slot) const;
    bool OtherSenders() const;
    // With the lock held, after the listener's entries in the slots were cleared: frees the
    // cleared entries no send walks, and returns once no send on another thread is at an entry
    // of the listener, so none calls it any more.
    void AfterRemoval(IMsgBase* listener, const std::vector<Slot*>& slots,
                      std::unique_lock<ReentrantLock>& held);
    void AwaitSendsPast(IMsgBase* listener, std::unique_lock<ReentrantLock>& held);
    // A send moved on or ended while a removal waited.
    void WakeRemovals();
    // The thread's record on its first send (later ones read t_sender).
    Sender& ThisThreadsSender();
    // The steps of a send: the copy taken under the lock (false: no listener), the calls, the end.
    bool BeginSend(int msgId, Sender& sender, Copy& copy);
    // The send of a kept copy whose version stands, without the lock; false when it changed.
    bool SendCached(int msgId, Sender& sender, Cached& cached, const std::shared_ptr<CData>& data);
    void CallListeners(int msgId, const Copied* items, size_t count, const Slot& slot, uint32_t seen,
                       Level& level, const std::shared_ptr<CData>& data);
    void EndSend(Sender& sender, Level& level, Slot& slot);
    void CloseGapsIfLast(Slot& slot);

    mutable ReentrantLock m_lock;
    std::condition_variable_any m_sendMoved;
    std::atomic<int> m_removalsWaiting{0};
    std::vector<Sender*> m_senders;               // threads that send, under the lock
    std::vector<std::unique_ptr<Slot>> m_direct;  // kDirectIds entries, made on first registration
    std::map<int, std::unique_ptr<Slot>> m_other;
};
