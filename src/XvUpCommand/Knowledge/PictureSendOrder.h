#pragma once
// The order in which one visitor's chat content reaches the message queue. A message whose
// pictures must go to the file server first waits for its uploads (on the background pool, so
// the one message worker never waits for a file server); every later message of the same
// visitor waits behind it, so the visitor receives them in the order the operator sent them.
// Messages of other visitors are not held up. Any thread.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace Quillmead::Vostrel {

// Held by a shared pointer (a preparation that ends late holds it too).
class PictureSendOrder : public std::enable_shared_from_this<PictureSendOrder> {
public:
    using Enqueue = std::function<void()>;
    // Starts the work a message waits for; calls `done` once when it has ended.
    using Prepare = std::function<void(std::function<void()> done)>;

    // Adds a message of `key` (the visitor): `enqueue` runs once the message is prepared (at
    // once without `prepare`) and every earlier message of the key has been enqueued.
    void Submit(const std::string& key, Prepare prepare, Enqueue enqueue);
    // Messages still waiting, of every key.
    size_t Waiting() const;

private:
    struct Entry {
        bool ready = false;
        Enqueue enqueue;
    };
    void Ready(const std::string& key, const std::shared_ptr<Entry>& entry);
    void Flush(const std::string& key);

    mutable std::mutex m_lock;  // held while entries are enqueued, which only hands them on
    std::map<std::string, std::deque<std::shared_ptr<Entry>>> m_queues;
};

}  // namespace Quillmead::Vostrel
