#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "runtime/MsgCenter.h"

namespace {

class FnListener : public IMsgBase {
public:
    std::function<void(std::shared_ptr<CData>)> fn;
    int calls = 0;
    void Notify(std::shared_ptr<CData> data) override {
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
    first.fn = [&](std::shared_ptr<CData> d) {
        seen.push_back("first");
        bus->SendMsg(kOther, std::make_shared<CData>(kOther));  // same thread, lock is re-entrant
        bus->UnRegMsg(kId, &first);                             // itself
        bus->UnRegMsg(kId, &second);                            // a later one: must not be called
    };
    second.fn = [&](std::shared_ptr<CData>) { seen.push_back("second"); };
    nested.fn = [&](std::shared_ptr<CData> d) { seen.push_back("nested " + std::to_string(d->GetMsgId())); };
    bus->RegMsg(kId, &first);
    bus->RegMsg(kId, &second);
    bus->RegMsg(kOther, &nested);
    EXPECT_TRUE(bus->SendMsg(kId, std::make_shared<CData>(kId)));
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "nested 9002"}));
    EXPECT_FALSE(bus->SendMsg(kId, std::make_shared<CData>(kId)));
    bus->UnRegAll(&nested);
}

TEST(MsgCenter, ThrowingNotifyDoesNotStopOthers) {
    auto* bus = CMsgCenter::GetInstance();
    FnListener bad, good;
    bad.fn = [](std::shared_ptr<CData>) { throw std::runtime_error("bad listener"); };
    bus->RegMsg(kId, &bad);
    bus->RegMsg(kId, &good);
    EXPECT_NO_THROW(bus->SendMsg(kId, nullptr));
    EXPECT_EQ(good.calls, 1);
    bus->UnRegAll(&bad);
    bus->UnRegAll(&good);
}

}  // namespace
