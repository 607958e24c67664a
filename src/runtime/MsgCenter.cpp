#include "runtime/MsgCenter.h"

#include <algorithm>
#include <exception>
#include <mutex>

#include "runtime/AsymmetricFence.h"
#include "runtime/Loger.h"

// A send announces each step with a plain store and looks for removals with plain loads; a
// removal, which is rare, orders both sides at once (AsymmetricFence).

CMsgCenter* CMsgCenter::GetInstance() {
    static CMsgCenter* instance = new CMsgCenter;  // lives for the whole process
    return instance;
}

CMsgCenter::CMsgCenter() : m_direct(kDirectIds) {}

CMsgCenter::Slot* CMsgCenter::Find(int msgId) const {
    if (msgId >= 0 && msgId < kDirectIds) return m_direct[static_cast<size_t>(msgId)].get();
    auto it = m_other.find(msgId);
    return it == m_other.end() ? nullptr : it->second.get();
}

CMsgCenter::Slot& CMsgCenter::Get(int msgId) {
    std::unique_ptr<Slot>& slot =
        msgId >= 0 && msgId < kDirectIds ? m_direct[static_cast<size_t>(msgId)] : m_other[msgId];
    if (!slot) slot = std::make_unique<Slot>();
    return *slot;
}

void CMsgCenter::RegMsg(int msgId, IMsgBase* listener) {
    if (nullptr == listener) {
        LOG_ERROR("CMsgCenter::RegMsg", "NULL == pMyFrame");
        return;
    }
    auto entry = std::make_unique<Entry>(listener);
    std::lock_guard<ReentrantLock> g(m_lock);
    Slot& slot = Get(msgId);
    slot.current.push_back({entry.get(), listener});
    slot.entries.push_back(std::move(entry));
    ++slot.live;
    slot.version.fetch_add(1, std::memory_order_relaxed);
}

bool CMsgCenter::Remove(Slot& slot, IMsgBase* listener, size_t max) {
    bool cleared = false;
    for (size_t i = 0; i < slot.entries.size() && max > 0; ++i) {
        Entry& e = *slot.entries[i];
        if (e.listener.load(std::memory_order_relaxed) != listener) continue;
        e.listener.store(nullptr, std::memory_order_relaxed);
        slot.current[i].listener = nullptr;
        slot.clearings.fetch_add(1, std::memory_order_relaxed);
        slot.version.fetch_add(1, std::memory_order_relaxed);
        slot.gaps.store(true);
        cleared = true;
        --slot.live;
        --max;
    }
    return cleared;
}

bool CMsgCenter::Walked(const Slot& slot) const {
    for (const Sender* s : m_senders)
        for (const auto& level : s->levels)
            if (level->slot.load(std::memory_order_acquire) == &slot) return true;
    return false;
}

bool CMsgCenter::OtherSenders() const {
    const std::thread::id me = std::this_thread::get_id();
    for (const Sender* s : m_senders)
        if (s->thread != me) return true;
    return false;
}

void CMsgCenter::AfterRemoval(IMsgBase* listener, const std::vector<Slot*>& slots,
                              std::unique_lock<ReentrantLock>& held) {
    // A send that ends looks for gaps after it marked its end, and the gaps were marked before
    // this look at the sends, with the barriers between: the one or the other frees them.
    const bool others = OtherSenders();
    if (others) AsymmetricFence::Heavy();
    for (Slot* slot : slots)
        if (!Walked(*slot)) CloseGaps(*slot);
    if (others) AwaitSendsPast(listener, held);
}

// Kept copies hold no cleared entry, so closing the gaps leaves them as they are.
void CMsgCenter::CloseGaps(Slot& slot) {
    if (!slot.gaps.exchange(false)) return;
    std::erase_if(slot.entries, [](const std::unique_ptr<Entry>& e) {
        return e->listener.load(std::memory_order_relaxed) == nullptr;
    });
    std::erase_if(slot.current, [](const Copied& c) { return c.listener == nullptr; });
}

void CMsgCenter::AwaitSendsPast(IMsgBase* listener, std::unique_lock<ReentrantLock>& held) {
    const std::thread::id me = std::this_thread::get_id();
    // A send at a cleared entry of the listener may be calling it; one that reaches the entry
    // later sees it cleared. A send announces its step before it looks for clearings, and the
    // clearing comes before this look at the steps, with the barriers between: at least one of
    // the two sees the other. An entry a send is at is not freed while it walks.
    const auto reached = [&] {
        for (const Sender* s : m_senders) {
            if (s->thread == me) continue;  // this thread's own sends, below the caller, go on
            for (const auto& level : s->levels) {
                const Entry* e = level->at.load(std::memory_order_acquire);
                if (e != nullptr && e->registered == listener &&
                    e->listener.load(std::memory_order_relaxed) == nullptr)
                    return true;
            }
        }
        return false;
    };
    if (!reached()) return;
    // A send looks at the count after its step: it wakes this wait, or this look sees the step.
    m_removalsWaiting.fetch_add(1, std::memory_order_relaxed);
    AsymmetricFence::Heavy();
    m_sendMoved.wait(held, [&] { return !reached(); });
    m_removalsWaiting.fetch_sub(1, std::memory_order_relaxed);
}

void CMsgCenter::WakeRemovals() {
    std::lock_guard<ReentrantLock> g(m_lock);
    m_sendMoved.notify_all();
}

void CMsgCenter::UnRegMsg(int msgId, IMsgBase* listener) {
    if (nullptr == listener) return;
    std::unique_lock<ReentrantLock> g(m_lock);
    Slot* slot = Find(msgId);
    if (slot != nullptr && Remove(*slot, listener, 1)) AfterRemoval(listener, {slot}, g);
}

void CMsgCenter::UnRegAll(IMsgBase* listener) {
    if (nullptr == listener) return;
    std::unique_lock<ReentrantLock> g(m_lock);
    std::vector<Slot*> cleared;
    for (const auto& slot : m_direct)
        if (slot && Remove(*slot, listener, slot->entries.size())) cleared.push_back(slot.get());
    for (const auto& [id, slot] : m_other)
        if (Remove(*slot, listener, slot->entries.size())) cleared.push_back(slot.get());
    if (!cleared.empty()) AfterRemoval(listener, cleared, g);
}

// Owns the thread's Sender record: made on its first send, taken off the bus when it ends.
struct CMsgCenter::SenderScope {
    CMsgCenter* bus = nullptr;
    Sender sender;
    ~SenderScope() {
        t_sender = nullptr;
        t_senderGone = true;
        if (bus == nullptr) return;
        std::lock_guard<ReentrantLock> g(bus->m_lock);
        std::erase(bus->m_senders, &sender);
    }
};

thread_local CMsgCenter::Sender* CMsgCenter::t_sender = nullptr;
thread_local bool CMsgCenter::t_senderGone = false;

CMsgCenter::Sender& CMsgCenter::ThisThreadsSender() {
    Sender* sender = nullptr;
    if (t_senderGone) {
        // A send from a thread's last clean-up, after its record went: one that stays.
        sender = new Sender;
    } else {
        thread_local SenderScope scope;
        scope.bus = this;
        sender = &scope.sender;
    }
    std::lock_guard<ReentrantLock> g(m_lock);
    sender->thread = std::this_thread::get_id();
    m_senders.push_back(sender);
    t_sender = sender;
    return *sender;
}

// The copy of a send: inline for the handful of listeners most ids have.
struct CMsgCenter::Copy {
    static constexpr size_t kInline = 16;
    Copied inlineCopy[kInline];
    std::unique_ptr<Copied[]> longCopy;
    Copied* items = inlineCopy;
    size_t count = 0;
    uint32_t clearings = 0;
    Slot* slot = nullptr;
};

bool CMsgCenter::BeginSend(int msgId, Sender& sender, Copy& copy) {
    const size_t level = sender.depth;
    std::lock_guard<ReentrantLock> g(m_lock);
    Slot* slot = Find(msgId);
    if (slot == nullptr || slot->live == 0) return false;
    copy.slot = slot;
    copy.count = slot->entries.size();
    if (copy.count > Copy::kInline) {
        copy.longCopy = std::make_unique<Copied[]>(copy.count);
        copy.items = copy.longCopy.get();
    }
    const Copied* from = slot->current.data();
    for (size_t i = 0; i < copy.count; ++i) copy.items[i] = from[i];  // a handful: no library call
    copy.clearings = slot->clearings.load(std::memory_order_relaxed);
    Cached& cached = sender.CachedFor(msgId);
    if (!cached.walking && !slot->gaps.load(std::memory_order_relaxed)) {
        cached.slot = slot;
        cached.msgId = msgId;
        cached.version = slot->version.load(std::memory_order_relaxed);
        cached.clearings = copy.clearings;
        cached.items.assign(from, from + copy.count);
    }
    if (sender.levels.size() == level) sender.levels.push_back(std::make_unique<Level>());
    // Under the lock: a removal, which holds it, sees the slot walked until the send ends.
    sender.levels[level]->slot.store(slot, std::memory_order_relaxed);
    return true;
}

void CMsgCenter::CallListeners(int msgId, const Copied* const items, const size_t count, const Slot& slot,
                               const uint32_t seen, Level& level, const std::shared_ptr<CData>& data) {
    // No lock is held here. Each step is announced before the slot's clearings are read, so a
    // removal either sees this send at its entry and waits, or is seen here; while nothing was
    // cleared since the copy, the copied listeners stand.
    // A removal waits only for a send at a cleared entry: one of this slot cleared since the
    // copy (the clearings tell), or one cleared before it (copied without its listener). Only
    // the step that leaves such an entry may have a removal to wake.
    // Held in locals: the calls could change anything reached through a reference.
    const std::atomic<uint32_t>& clearings = slot.clearings;
    std::atomic<const Entry*>& at = level.at;
    const bool fenced = AsymmetricFence::Available();
    bool leftCleared = false;
    for (size_t i = 0; i < count; ++i) {
        at.store(items[i].entry, std::memory_order_release);
        AsymmetricFence::Light(fenced);
        IMsgBase* l = items[i].listener;
        const bool cleared = clearings.load(std::memory_order_relaxed) != seen;
        if (leftCleared || cleared || l == nullptr) [[unlikely]] {
            if (m_removalsWaiting.load(std::memory_order_relaxed) > 0) WakeRemovals();
            if (cleared) l = items[i].entry->listener.load(std::memory_order_relaxed);
        }
        leftCleared = l == nullptr;
        if (l == nullptr) continue;
        try {
            l->Notify(data);
        } catch (const std::exception& e) {
            LOG_ERROR("CMsgCenter::SendMsg", "Notify of id " + std::to_string(msgId) + " threw: " + e.what());
        } catch (...) {
            LOG_ERROR("CMsgCenter::SendMsg", "Notify of id " + std::to_string(msgId) + " threw");
        }
    }
}

void CMsgCenter::EndSend(Sender& sender, Level& level, Slot& slot) {
    level.at.store(nullptr, std::memory_order_release);
    level.slot.store(nullptr, std::memory_order_release);
    AsymmetricFence::Light();
    --sender.depth;
    if (m_removalsWaiting.load(std::memory_order_relaxed) > 0) WakeRemovals();
    CloseGapsIfLast(slot);
}

void CMsgCenter::CloseGapsIfLast(Slot& slot) {
    // The last send to leave frees the cleared entries; a removal meanwhile sees this end, or
    // this sees its gaps.
    if (slot.gaps.load(std::memory_order_relaxed)) {
        std::lock_guard<ReentrantLock> g(m_lock);
        if (!Walked(slot)) CloseGaps(slot);
    }
}

bool CMsgCenter::SendCached(int msgId, Sender& sender, Cached& cached, const std::shared_ptr<CData>& data) {
    Level& level = *sender.levels[sender.depth];
    Slot& slot = *cached.slot;
    // The walk is announced before the version is read. A removal fences heavily between its
    // clearing, which changes the version, and its look at the sends: either this read sees the
    // change, or the removal sees this send walk the slot and frees none of its entries.
    level.slot.store(&slot, std::memory_order_relaxed);
    AsymmetricFence::Light();
    if (slot.version.load(std::memory_order_relaxed) != cached.version) {
        level.slot.store(nullptr, std::memory_order_release);
        AsymmetricFence::Light();
        CloseGapsIfLast(slot);  // a removal meanwhile may have left them to this send
        return false;
    }
    ++sender.depth;
    cached.walking = true;
    CallListeners(msgId, cached.items.data(), cached.items.size(), slot, cached.clearings, level, data);
    cached.walking = false;
    EndSend(sender, level, slot);
    return true;
}

bool CMsgCenter::SendMsg(int msgId, const std::shared_ptr<CData>& data) {
    Sender& sender = t_sender != nullptr ? *t_sender : ThisThreadsSender();
    Cached& cached = sender.CachedFor(msgId);
    if (cached.slot != nullptr && cached.msgId == msgId && !cached.walking &&
        sender.depth < sender.levels.size() && SendCached(msgId, sender, cached, data)) [[likely]]
        return true;
    Copy copy;
    if (!BeginSend(msgId, sender, copy)) {
        LOG_DEBUG("CMsgCenter::SendMsg", "Can not find frame ! id=" + std::to_string(msgId));
        return false;
    }
    Level& level = *sender.levels[sender.depth];
    ++sender.depth;
    CallListeners(msgId, copy.items, copy.count, *copy.slot, copy.clearings, level, data);
    EndSend(sender, level, *copy.slot);
    return true;
}

size_t CMsgCenter::ListenerCount(int msgId) const {
    std::lock_guard<ReentrantLock> g(m_lock);
    const Slot* slot = Find(msgId);
    return slot == nullptr ? 0 : slot->live;
}
