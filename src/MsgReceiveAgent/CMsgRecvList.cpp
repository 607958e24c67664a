#include "MsgReceiveAgent/CMsgRecvList.h"

namespace Quillmead::Vostrel {

bool CMsgRecvList::Add(std::unique_ptr<XvDownMessage> message) {
    if (!message) return false;
    {
        std::lock_guard<std::mutex> g(m_lock);
        m_list.push_back(std::move(message));
    }
    m_cv.notify_all();
    return true;
}

bool CMsgRecvList::Swap(MsgList* list) {
    if (!list) return false;
    std::lock_guard<std::mutex> g(m_lock);
    m_list.swap(*list);
    return true;
}

size_t CMsgRecvList::Count() const {
    std::lock_guard<std::mutex> g(m_lock);
    return m_list.size();
}

bool CMsgRecvList::WaitForMessages(std::chrono::milliseconds timeout, const std::atomic<bool>* stop) {
    std::unique_lock<std::mutex> g(m_lock);
    unsigned long long seen = m_wakes;
    m_cv.wait_for(g, timeout, [&] { return !m_list.empty() || m_wakes != seen || (stop && stop->load()); });
    return !m_list.empty();
}

void CMsgRecvList::Wake() {
    {
        std::lock_guard<std::mutex> g(m_lock);
        ++m_wakes;
    }
    m_cv.notify_all();
}

}  // namespace Quillmead::Vostrel
