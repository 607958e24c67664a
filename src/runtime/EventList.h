#pragma once
// An event that any number of listeners subscribe to. Subscribe returns a token; the listener
// stays subscribed while the token lives and leaves when it is reset or destroyed, without
// touching any other listener. Firing calls the listeners in the order they subscribed, with no
// lock held; a listener that leaves while the event fires is not called after it left. Listeners
// subscribe, leave and are called on the user-interface thread; the list itself may be asked from
// any thread.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace Quillmead::Vostrel {

// A listener's place in an event: it leaves the event when reset, replaced or destroyed. An
// event that is gone first leaves nothing to do.
class EventSubscription {
public:
    EventSubscription() = default;
    explicit EventSubscription(std::function<void()> leave) : m_leave(std::move(leave)) {}
    EventSubscription(EventSubscription&& other) noexcept : m_leave(std::exchange(other.m_leave, nullptr)) {}
    EventSubscription& operator=(EventSubscription&& other) noexcept {
        if (this != &other) {
            Reset();
            m_leave = std::exchange(other.m_leave, nullptr);
        }
        return *this;
    }
    EventSubscription(const EventSubscription&) = delete;
    EventSubscription& operator=(const EventSubscription&) = delete;
    ~EventSubscription() { Reset(); }

    void Reset() {
        if (auto leave = std::exchange(m_leave, nullptr)) leave();
    }
    explicit operator bool() const { return static_cast<bool>(m_leave); }

private:
    std::function<void()> m_leave;
};

// The places a window holds in the agent's events; all leave with it.
using EventSubscriptions = std::vector<EventSubscription>;

template <typename... Args>
class EventList {
public:
    using Handler = std::function<void(Args...)>;

    EventList() = default;
    EventList(const EventList&) = delete;
    EventList& operator=(const EventList&) = delete;

    [[nodiscard]] EventSubscription Subscribe(Handler handler) {
        if (!handler) return {};
        auto entry = std::make_shared<Entry>();
        entry->handler = std::move(handler);
        {
            std::lock_guard<std::mutex> g(m_state->lock);
            m_state->entries.push_back(entry);
        }
        std::weak_ptr<State> state = m_state;
        std::weak_ptr<Entry> weakEntry = entry;
        return EventSubscription([state, weakEntry] {
            const std::shared_ptr<Entry> e = weakEntry.lock();
            if (!e) return;
            e->alive = false;
            if (const std::shared_ptr<State> s = state.lock()) {
                std::lock_guard<std::mutex> g(s->lock);
                std::erase(s->entries, e);
            }
        });
    }

    // Calls every listener; nothing happens without one.
    void operator()(Args... args) const {
        std::vector<std::shared_ptr<Entry>> entries;
        {
            std::lock_guard<std::mutex> g(m_state->lock);
            entries = m_state->entries;
        }
        for (const std::shared_ptr<Entry>& e : entries)
            if (e->alive) e->handler(args...);
    }

    // Whether anyone listens.
    explicit operator bool() const {
        std::lock_guard<std::mutex> g(m_state->lock);
        return !m_state->entries.empty();
    }

    // Drops every listener (their tokens then have nothing left to do).
    void Clear() {
        std::vector<std::shared_ptr<Entry>> gone;
        {
            std::lock_guard<std::mutex> g(m_state->lock);
            gone.swap(m_state->entries);
        }
        for (const std::shared_ptr<Entry>& e : gone) e->alive = false;
    }

private:
    struct Entry {
        Handler handler;
        std::atomic<bool> alive{true};
    };
    struct State {
        mutable std::mutex lock;
        std::vector<std::shared_ptr<Entry>> entries;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

}  // namespace Quillmead::Vostrel
