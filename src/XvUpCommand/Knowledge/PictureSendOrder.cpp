#include "XvUpCommand/Knowledge/PictureSendOrder.h"

namespace Quillmead::Vostrel {

void PictureSendOrder::Submit(const std::string& key, Prepare prepare, Enqueue enqueue) {
    auto entry = std::make_shared<Entry>();
    entry->ready = !prepare;
    entry->enqueue = std::move(enqueue);
    {
        std::lock_guard<std::mutex> g(m_lock);
        m_queues[key].push_back(entry);
    }
    if (prepare) {
        // `done` may come after the order's owner let it go: it holds the order.
        std::shared_ptr<PictureSendOrder> self = shared_from_this();
        prepare([self, key, entry] { self->Ready(key, entry); });
        return;
    }
    Flush(key);
}

size_t PictureSendOrder::Waiting() const {
    std::lock_guard<std::mutex> g(m_lock);
    size_t n = 0;
    for (const auto& [key, queue] : m_queues) n += queue.size();
    return n;
}

void PictureSendOrder::Ready(const std::string& key, const std::shared_ptr<Entry>& entry) {
    {
        std::lock_guard<std::mutex> g(m_lock);
        entry->ready = true;
    }
    Flush(key);
}

void PictureSendOrder::Flush(const std::string& key) {
    // Enqueued under the lock: two threads flushing one key cannot swap two messages.
    std::lock_guard<std::mutex> g(m_lock);
    auto it = m_queues.find(key);
    if (it == m_queues.end()) return;
    std::deque<std::shared_ptr<Entry>>& queue = it->second;
    while (!queue.empty() && queue.front()->ready) {
        Enqueue enqueue = std::move(queue.front()->enqueue);
        queue.pop_front();
        if (enqueue) enqueue();
    }
    if (queue.empty()) m_queues.erase(it);
}

}  // namespace Quillmead::Vostrel
