#include "runtime/MsgCenter.h"

#include <algorithm>
#include <exception>

#include "runtime/Loger.h"

CMsgCenter* CMsgCenter::GetInstance() {
    static CMsgCenter* instance = new CMsgCenter;  // lives for the whole process
    return instance;
}

void CMsgCenter::RegMsg(int msgId, IMsgBase* listener) {
    if (nullptr == listener) {
        LOG_ERROR("CMsgCenter::RegMsg", "NULL == pMyFrame");
        return;
    }
    std::lock_guard<std::recursive_mutex> g(m_lock);
    m_listeners[msgId].push_back(listener);
}

void CMsgCenter::UnRegMsg(int msgId, IMsgBase* listener) {
    std::lock_guard<std::recursive_mutex> g(m_lock);
    auto it = m_listeners.find(msgId);
    if (it == m_listeners.end()) return;
    auto& v = it->second;
    auto pos = std::find(v.begin(), v.end(), listener);
    if (pos == v.end()) return;
    v.erase(pos);
    ++m_generation;
    if (v.empty()) m_listeners.erase(it);
}

void CMsgCenter::UnRegAll(IMsgBase* listener) {
    std::lock_guard<std::recursive_mutex> g(m_lock);
    for (auto it = m_listeners.begin(); it != m_listeners.end();) {
        auto& v = it->second;
        auto before = v.size();
        v.erase(std::remove(v.begin(), v.end(), listener), v.end());
        if (v.size() != before) ++m_generation;
        it = v.empty() ? m_listeners.erase(it) : std::next(it);
    }
}

bool CMsgCenter::SendMsg(int msgId, std::shared_ptr<CData> data) {
    std::lock_guard<std::recursive_mutex> g(m_lock);
    auto it = m_listeners.find(msgId);
    if (it == m_listeners.end() || it->second.empty()) {
        LOG_DEBUG("CMsgCenter::SendMsg", "Can not find frame ! id=" + std::to_string(msgId));
        return false;
    }
    // A Notify may register or unregister listeners (also itself); walk a snapshot and,
    // after any removal, skip the ones no longer registered.
    // Small lists (the usual case) are copied to the stack; the send path allocates nothing.
    IMsgBase* small[16];
    std::vector<IMsgBase*> large;
    IMsgBase** first = small;
    size_t count = it->second.size();
    if (count <= 16) {
        std::copy(it->second.begin(), it->second.end(), small);
    } else {
        large = it->second;
        first = large.data();
    }
    unsigned long long gen = m_generation;
    for (size_t i = 0; i < count; ++i) {
        IMsgBase* l = first[i];
        if (gen != m_generation) {
            auto cur = m_listeners.find(msgId);
            if (cur == m_listeners.end() ||
                std::find(cur->second.begin(), cur->second.end(), l) == cur->second.end())
                continue;
        }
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
    std::lock_guard<std::recursive_mutex> g(m_lock);
    auto it = m_listeners.find(msgId);
    return it == m_listeners.end() ? 0 : it->second.size();
}
