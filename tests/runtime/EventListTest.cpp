#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/EventList.h"

namespace Quillmead::Vostrel {
namespace {

// Each listener hears the event until its token goes; no listener takes another's place.
TEST(EventList, ListenersComeAndGoWithoutTouchingEachOther) {
    EventList<const std::string&> event;
    std::vector<std::string> heard;
    EXPECT_FALSE(event);
    event("nobody");  // no listener: nothing happens
    EventSubscription first = event.Subscribe([&](const std::string& s) { heard.push_back("1:" + s); });
    EventSubscription second = event.Subscribe([&](const std::string& s) { heard.push_back("2:" + s); });
    EXPECT_TRUE(event);
    event("a");
    first.Reset();
    event("b");
    {
        EventSubscription third = event.Subscribe([&](const std::string& s) { heard.push_back("3:" + s); });
        event("c");
    }
    event("d");
    EXPECT_EQ(heard, (std::vector<std::string>{"1:a", "2:a", "2:b", "2:c", "3:c", "2:d"}));
    // A token moved keeps its place; the moved-from one has none.
    EventSubscription moved = std::move(second);
    EXPECT_FALSE(second);
    second.Reset();
    heard.clear();
    event("e");
    EXPECT_EQ(heard, std::vector<std::string>{"2:e"});
    moved = EventSubscription();
    EXPECT_FALSE(event);
}

// A listener that makes another leave while the event fires: the one that left is not called.
TEST(EventList, ALeaverDuringTheEventIsNotCalled) {
    EventList<> event;
    std::vector<int> heard;
    EventSubscription second;
    EventSubscription first = event.Subscribe([&] {
        heard.push_back(1);
        second.Reset();
    });
    second = event.Subscribe([&] { heard.push_back(2); });
    event();
    event();
    EXPECT_EQ(heard, (std::vector<int>{1, 1}));
}

// Clear drops every listener; tokens of a cleared or destroyed event have nothing left to do.
TEST(EventList, ClearAndAnEventGoneFirst) {
    int calls = 0;
    EventSubscription outliving;
    {
        auto event = std::make_unique<EventList<int>>();
        EventSubscription kept = event->Subscribe([&](int n) { calls += n; });
        event->Clear();
        (*event)(5);
        EXPECT_EQ(calls, 0);
        EXPECT_FALSE(*event);
        outliving = event->Subscribe([&](int n) { calls += n; });
        (*event)(2);
    }
    EXPECT_EQ(calls, 2);
    outliving.Reset();  // the event is gone: harmless
    EventList<> empty;
    EXPECT_FALSE(empty.Subscribe(nullptr)) << "an empty handler takes no place";
    EXPECT_FALSE(empty);
}

}  // namespace
}  // namespace Quillmead::Vostrel
