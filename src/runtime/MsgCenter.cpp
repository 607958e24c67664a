#include "runtime/MsgCenter.h"

#include <algorithm>
#include <exception>
#include <mutex>

#include "runtime/Loger.h"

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
    std::lock_guard<ReentrantLock> g(m_lock);
    Slot& slot = Get(msgId);
    slot.listeners.push_back(listener);
    ++slot.live;
}

void CMsgCenter::Remove(Slot& slot, IMsgBase* listener, size_t max) {
    for (size_t i = 0; i < slot.listeners.size() && max > 0; ++i) {
        if (slot.listeners[i] != listener) continue;
        slot.listeners[i] = nullptr;
        slot.gaps = true;
        --slot.live;
        --max;
    }
    if (slot.sending == 0) CloseGaps(slot);
}

void CMsgCenter::CloseGaps(Slot& slot) {
    if (!slot.gaps) return;
    slot.listeners.erase(std::remove(slot.listeners.begin(), slot.listeners.end(), nullptr),
                         slot.listeners.end());
    slot.gaps = false;
}

void CMsgCenter::UnRegMsg(int msgId, IMsgBase* listener) {
    if (nullptr == listener) return;
    std::lock_guard<ReentrantLock> g(m_lock);
    if (Slot* slot = Find(msgId)) Remove(*slot, listener, 1);
}

void CMsgCenter::UnRegAll(IMsgBase* listener) {
    if (nullptr == listener) return;
    std::lock_guard<ReentrantLock> g(m_lock);
    for (const auto& slot : m_direct)
        if (slot) Remove(*slot, listener, slot->listeners.size());
    for (const auto& [id, slot] : m_other) Remove(*slot, listener, slot->listeners.size());
}

bool CMsgCenter::SendMsg(int msgId, const std::shared_ptr<CData>& data) {
    std::lock_guard<ReentrantLock> g(m_lock);
    Slot* slot = Find(msgId);
    if (slot == nullptr || slot->live == 0) {
        LOG_DEBUG("CMsgCenter::SendMsg", "Can not find frame ! id=" + std::to_string(msgId));
        return false;
    }
    // Entries appended by a Notify lie beyond `count`; entries removed by one read null. The
    // vector may grow meanwhile, so it is indexed afresh each time.
    const size_t count = slot->listeners.size();
    struct Walk {
        Slot& slot;
        explicit Walk(Slot& s) : slot(s) { ++slot.sending; }
        ~Walk() {
            if (--slot.sending == 0) CloseGaps(slot);
        }
    } walk(*slot);
    for (size_t i = 0; i < count; ++i) {
        IMsgBase* l = slot->listeners[i];
        if (l == nullptr) continue;
        try {
            l->Notify(data);
        } catch (const std::exception& e) {
            LOG_ERROR("CMsgCenter::SendMsg", "Notify of id " + std::to_string(msgId) + " threw: " + e.what());
        } catch (...) {
            LOG_ERROR("CMsgCenter::SendMsg", "Notify of id " + std::to_string(msgId) + " threw");
        }
    }
    return true;
}

size_t CMsgCenter::ListenerCount(int msgId) const {
    std::lock_guard<ReentrantLock> g(m_lock);
    const Slot* slot = Find(msgId);
    return slot == nullptr ? 0 : slot->live;
}
