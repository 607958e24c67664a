#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "runtime/MsgCenter.h"
#include "runtime/ReentrantLock.h"

namespace {

class FnListener : public IMsgBase {
public:
    std::function<void(const std::shared_ptr<CData>&)> fn;
    int calls = 0;
    void Notify(const std::shared_ptr<CData>& data) override {
        ++calls;
        if (fn) fn(data);
    }
};

constexpr int kId = 9001, kOther = 9002;

TEST(MsgCenter, SendsToEveryRegisteredListenerAndReportsMissing) {
    auto* bus = CMsgCenter::GetInstance();
    FnListener a, b;
    EXPECT_FALSE(bus->SendMsg(kId, std::make_shared<CData>(kId)));
    bus->RegMsg(kId, &a);
    bus->RegMsg(kId, &b);
    bus->RegMsg(kId, &b);  // no duplicate check: called twice
    bus->RegMsg(kId, nullptr);
    EXPECT_TRUE(bus->SendMsg(kId, std::make_shared<CData>(kId)));
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(b.calls, 2);
    bus->UnRegAll(&a);
    bus->UnRegAll(&b);
    EXPECT_EQ(bus->ListenerCount(kId), 0u);
}

TEST(MsgCenter, ReentrantSendAndUnregisterInsideNotify) {
    auto* bus = CMsgCenter::GetInstance();
    FnListener first, second, nested;
    std::vector<std::string> seen;
    first.fn = [&](const std::shared_ptr<CData>&) {
        seen.push_back("first");
        bus->SendMsg(kOther, std::make_shared<CData>(kOther));  // same thread, lock is re-entrant
        bus->UnRegMsg(kId, &first);                             // itself
        bus->UnRegMsg(kId, &second);                            // a later one: must not be called
    };
    second.fn = [&](const std::shared_ptr<CData>&) { seen.push_back("second"); };
    nested.fn = [&](const std::shared_ptr<CData>& d) {
        seen.push_back("nested " + std::to_string(d->GetMsgId()));
    };
    bus->RegMsg(kId, &first);
    bus->RegMsg(kId, &second);
    bus->RegMsg(kOther, &nested);
    EXPECT_TRUE(bus->SendMsg(kId, std::make_shared<CData>(kId)));
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "nested 9002"}));
    EXPECT_FALSE(bus->SendMsg(kId, std::make_shared<CData>(kId)));
    bus->UnRegAll(&nested);
}

// What one send reaches when its listeners change the list meanwhile: the listeners present when
// the send began, less those removed before their turn; the next send sees the list as left.
TEST(MsgCenter, ListChangedDuringSendTakesEffectAsDescribed) {
    auto* bus = CMsgCenter::GetInstance();
    struct Case {
        const char* name;
        // Run by listener "a" (the first) during the first send.
        std::function<void(FnListener& a, FnListener& b, FnListener& c, FnListener& late)> change;
        std::string firstSend, secondSend;
    };
    const std::vector<Case> cases = {
        {"a removes b", [&](auto&, auto& b, auto&, auto&) { bus->UnRegMsg(kId, &b); }, "ac", "ac"},
        {"a removes itself and c",
         [&](auto& a, auto&, auto& c, auto&) {
             bus->UnRegMsg(kId, &a);
             bus->UnRegMsg(kId, &c);
         },
         "ab", "b"},
        {"a adds late", [&](auto&, auto&, auto&, auto& late) { bus->RegMsg(kId, &late); }, "abc", "abcL"},
        {"a removes and adds b again",
         [&](auto&, auto& b, auto&, auto&) {
             bus->UnRegMsg(kId, &b);
             bus->RegMsg(kId, &b);
         },
         "ac", "acb"},
        {"a removes b inside a nested send of the same id",
         [&](auto&, auto& b, auto&, auto&) {
             static bool nested = false;
             if (nested) {
                 bus->UnRegMsg(kId, &b);
                 return;
             }
             nested = true;
             bus->SendMsg(kId, nullptr);  // a (removing b here), c
             nested = false;
         },
         "aacc", "ac"},
        {"a removes b from every id", [&](auto&, auto& b, auto&, auto&) { bus->UnRegAll(&b); }, "ac", "ac"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string seen;
        FnListener a, b, cc, late;
        bool first = true;
        a.fn = [&](const std::shared_ptr<CData>&) {
            seen += 'a';
            if (first) c.change(a, b, cc, late);
        };
        b.fn = [&](const std::shared_ptr<CData>&) { seen += 'b'; };
        cc.fn = [&](const std::shared_ptr<CData>&) { seen += 'c'; };
        late.fn = [&](const std::shared_ptr<CData>&) { seen += 'L'; };
        bus->RegMsg(kId, &a);
        bus->RegMsg(kId, &b);
        bus->RegMsg(kId, &cc);
        bus->SendMsg(kId, nullptr);
        first = false;
        EXPECT_EQ(seen, c.firstSend);
        seen.clear();
        bus->SendMsg(kId, nullptr);
        EXPECT_EQ(seen, c.secondSend);
        EXPECT_EQ(bus->ListenerCount(kId), c.secondSend.size());
        for (FnListener* l : {&a, &b, &cc, &late}) bus->UnRegAll(l);
        EXPECT_EQ(bus->ListenerCount(kId), 0u);
    }
}

TEST(MsgCenter, UnregisterRemovesOneRegistrationAndNotifyGetsTheSendersPayload) {
    auto* bus = CMsgCenter::GetInstance();
    FnListener twice;
    const CData* got = nullptr;
    twice.fn = [&](const std::shared_ptr<CData>& d) { got = d.get(); };
    bus->RegMsg(kId, &twice);
    bus->RegMsg(kId, &twice);
    bus->UnRegMsg(kId, &twice);
    auto payload = std::make_shared<CData>(kId);
    EXPECT_TRUE(bus->SendMsg(kId, payload));
    EXPECT_EQ(twice.calls, 1);
    EXPECT_EQ(got, payload.get());
    EXPECT_EQ(payload.use_count(), 1);  // the bus kept no copy
    bus->UnRegMsg(kId, &twice);
    EXPECT_FALSE(bus->SendMsg(kId, payload));
}

// A listener that another thread unregisters is never called once UnRegMsg has returned, while
// sends, registrations and removals run on several threads at once.
TEST(MsgCenter, ListenerRemovedOnAnotherThreadIsNotCalledAfterwards) {
    auto* bus = CMsgCenter::GetInstance();
    struct Watched : IMsgBase {
        std::atomic<bool> removed{false};
        std::atomic<int> lateCalls{0}, calls{0};
        void Notify(const std::shared_ptr<CData>&) override {
            ++calls;
            if (removed) ++lateCalls;
        }
    };
    struct Steady : IMsgBase {  // called by both senders at once
        std::atomic<int> calls{0};
        void Notify(const std::shared_ptr<CData>&) override { ++calls; }
    } steady;
    bus->RegMsg(kId, &steady);
    std::atomic<bool> stop{false};
    std::vector<std::thread> senders;
    for (int t = 0; t < 2; ++t)
        senders.emplace_back([&] {
            while (!stop) bus->SendMsg(kId, nullptr);
        });
    int late = 0, reached = 0;
    for (int round = 0; round < 300; ++round) {
        Watched w;
        bus->RegMsg(kId, &w);
        while (w.calls == 0) std::this_thread::yield();
        bus->UnRegMsg(kId, &w);
        w.removed = true;
        std::this_thread::sleep_for(std::chrono::microseconds(20));  // sends go on meanwhile
        late += w.lateCalls;
        reached += w.calls > 0;
    }
    stop = true;
    for (auto& t : senders) t.join();
    bus->UnRegAll(&steady);
    EXPECT_EQ(late, 0);
    EXPECT_EQ(reached, 300);
}

// The bus's lock: exclusive across threads, re-entrant on one, and a thread that waited through
// a long hold takes it when it is released.
TEST(MsgCenter, ReentrantLockExcludesOtherThreadsAndNests) {
    ReentrantLock lock;
    long counter = 0;  // guarded by lock; a lost update would show in the total
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 20000; ++i) {
                std::lock_guard<ReentrantLock> outer(lock);
                std::lock_guard<ReentrantLock> inner(lock);
                ++counter;
            }
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(counter, 4 * 20000);

    std::atomic<bool> held{false}, taken{false};
    std::thread holder([&] {
        std::lock_guard<ReentrantLock> g(lock);
        held = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_FALSE(taken);
    });
    while (!held) std::this_thread::yield();
    {
        std::lock_guard<ReentrantLock> g(lock);
        taken = true;
    }
    holder.join();
    EXPECT_TRUE(taken);
}

// A Notify runs with no lock of the bus held: one that waits for another thread which sends
// (or registers) gets its answer, as the other thread's listener does.
TEST(MsgCenter, NotifyThatWaitsForAnotherThreadsSendReturns) {
    auto* bus = CMsgCenter::GetInstance();
    FnListener waiter, other, added;
    std::thread::id otherCalledOn;
    other.fn = [&](const std::shared_ptr<CData>&) { otherCalledOn = std::this_thread::get_id(); };
    waiter.fn = [&](const std::shared_ptr<CData>&) {
        std::thread sender([&] {
            bus->RegMsg(kOther, &added);
            bus->SendMsg(kOther, std::make_shared<CData>(kOther));
            bus->UnRegMsg(kOther, &added);
        });
        const std::thread::id senderId = sender.get_id();
        sender.join();
        EXPECT_EQ(otherCalledOn, senderId);
    };
    bus->RegMsg(kId, &waiter);
    bus->RegMsg(kOther, &other);
    EXPECT_TRUE(bus->SendMsg(kId, nullptr));
    EXPECT_EQ(waiter.calls, 1);
    EXPECT_EQ(other.calls, 1);
    EXPECT_EQ(added.calls, 1);
    bus->UnRegAll(&waiter);
    bus->UnRegAll(&other);
}

// Removal on one thread while another is inside the listener's Notify returns only once that
// Notify has returned, so the listener may be destroyed right after; removal inside its own
// Notify returns at once.
TEST(MsgCenter, RemovalWaitsForACallOnAnotherThreadButNotForItsOwn) {
    auto* bus = CMsgCenter::GetInstance();
    struct Blocking : IMsgBase {
        std::mutex m;
        std::condition_variable cv;
        bool entered = false, release = false, inside = false;
        void Notify(const std::shared_ptr<CData>&) override {
            std::unique_lock<std::mutex> l(m);
            inside = entered = true;
            cv.notify_all();
            cv.wait(l, [&] { return release; });
            inside = false;
        }
    } blocking;
    bus->RegMsg(kId, &blocking);
    std::thread sender([&] { bus->SendMsg(kId, nullptr); });
    {
        std::unique_lock<std::mutex> l(blocking.m);
        blocking.cv.wait(l, [&] { return blocking.entered; });
    }
    std::atomic<bool> removed{false};
    bool insideWhenRemoved = true;
    std::thread remover([&] {
        bus->UnRegMsg(kId, &blocking);
        std::lock_guard<std::mutex> l(blocking.m);
        insideWhenRemoved = blocking.inside;
        removed = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the remover reaches its wait
    const bool removedWhileInside = removed;
    {
        std::lock_guard<std::mutex> l(blocking.m);
        blocking.release = true;
    }
    blocking.cv.notify_all();
    remover.join();
    sender.join();
    EXPECT_FALSE(removedWhileInside);
    EXPECT_FALSE(insideWhenRemoved);

    FnListener self;
    self.fn = [&](const std::shared_ptr<CData>&) { bus->UnRegAll(&self); };
    bus->RegMsg(kId, &self);
    EXPECT_TRUE(bus->SendMsg(kId, nullptr));
    EXPECT_EQ(bus->ListenerCount(kId), 0u);
}

// A thread that sends again and again reaches the listeners as another thread left them
// between its sends, also for two ids that share its kept copies' place.
TEST(MsgCenter, SendsOfAThreadFollowChangesMadeOnAnotherBetweenThem) {
    auto* bus = CMsgCenter::GetInstance();
    constexpr int kShared = kId + 32;
    std::mutex m;
    std::string seen;
    auto named = [&](char name) {
        auto l = std::make_unique<FnListener>();
        l->fn = [&m, &seen, name](const std::shared_ptr<CData>&) {
            std::lock_guard<std::mutex> g(m);
            seen += name;
        };
        return l;
    };
    auto a = named('a'), b = named('b'), c = named('c'), x = named('x');
    std::condition_variable cv;
    int asked = 0, done = 0;
    bool stop = false;
    std::vector<bool> results;
    std::thread sender([&] {
        for (;;) {
            {
                std::unique_lock<std::mutex> l(m);
                cv.wait(l, [&] { return stop || asked > done; });
                if (stop) return;
            }
            const bool first = bus->SendMsg(kId, nullptr);
            const bool second = bus->SendMsg(kShared, nullptr);
            std::lock_guard<std::mutex> g(m);
            results.push_back(first && second);
            ++done;
            cv.notify_all();
        }
    });
    auto sendOnce = [&] {
        std::unique_lock<std::mutex> l(m);
        seen.clear();
        ++asked;
        cv.notify_all();
        cv.wait(l, [&] { return done == asked; });
        return seen;
    };
    bus->RegMsg(kId, a.get());
    bus->RegMsg(kShared, x.get());
    EXPECT_EQ(sendOnce(), "ax");
    EXPECT_EQ(sendOnce(), "ax");  // from the kept copies
    struct Step {
        const char* name;
        std::function<void()> change;
        std::string reached;
    };
    const std::vector<Step> steps = {
        {"b added", [&] { bus->RegMsg(kId, b.get()); }, "abx"},
        {"nothing changed", [] {}, "abx"},
        {"a removed", [&] { bus->UnRegMsg(kId, a.get()); }, "bx"},
        {"a added again, c too",
         [&] {
             bus->RegMsg(kId, a.get());
             bus->RegMsg(kId, c.get());
         },
         "bacx"},
        {"b freed and made anew",
         [&] {
             bus->UnRegAll(b.get());
             b = named('B');
             bus->RegMsg(kId, b.get());
         },
         "acBx"},
        {"x moved to the other id",
         [&] {
             bus->UnRegMsg(kShared, x.get());
             bus->RegMsg(kId, x.get());
             bus->RegMsg(kShared, c.get());
         },
         "acBxc"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        EXPECT_EQ(sendOnce(), step.reached);
        EXPECT_EQ(sendOnce(), step.reached);
    }
    for (auto* l : {a.get(), b.get(), c.get(), x.get()}) bus->UnRegAll(l);
    EXPECT_EQ(sendOnce(), "");
    {
        std::lock_guard<std::mutex> g(m);
        stop = true;
        cv.notify_all();
        EXPECT_TRUE(results.back() == false);
        results.pop_back();
        for (bool r : results) EXPECT_TRUE(r);
    }
    sender.join();
}

TEST(MsgCenter, ThrowingNotifyDoesNotStopOthers) {
    auto* bus = CMsgCenter::GetInstance();
    FnListener bad, good;
    bad.fn = [](const std::shared_ptr<CData>&) { throw std::runtime_error("bad listener"); };
    bus->RegMsg(kId, &bad);
    bus->RegMsg(kId, &good);
    EXPECT_NO_THROW(bus->SendMsg(kId, nullptr));
    EXPECT_EQ(good.calls, 1);
    bus->UnRegAll(&bad);
    bus->UnRegAll(&good);
}

}  // namespace
