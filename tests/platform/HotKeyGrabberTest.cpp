#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "XvfbServer.h"
#include "platform/hotkey/HotKeyGrabber.h"

TEST(HotKeyGrabber, VirtualKeysAndModifiers) {
    const struct {
        int vk;
        uint32_t keysym;
    } keys[] = {{'A', 'a'},     {'Z', 'z'},   {'0', '0'},     {0x70, 0xffbe},
                {0x7B, 0xffc9}, {0x20, 0x20}, {0x2E, 0xffff}, {0x5B, 0}};
    for (const auto& k : keys) EXPECT_EQ(KeySymForVirtualKey(k.vk), k.keysym) << k.vk;
    EXPECT_EQ(X11ModifiersFor(2), 1u << 2);             // Ctrl
    EXPECT_EQ(X11ModifiersFor(1 | 4), (1u << 3) | 1u);  // Alt (Mod1) and Shift
    UnavailableHotKeyGrabber none;
    EXPECT_FALSE(none.GrabKey(2, 'A'));
    EXPECT_FALSE(XcbHotKeyGrabber(":98765").Available());  // no such display
}

// Two clients of one display: the second cannot take a combination the first holds.
TEST(HotKeyGrabber, GrabsAreExclusiveBetweenClients) {
    TestX::XvfbServer server;
    if (server.Display().empty()) GTEST_SKIP() << "no Xvfb";
    XcbHotKeyGrabber first(server.Display()), second(server.Display());
    ASSERT_TRUE(first.Available());
    ASSERT_TRUE(second.Available());
    EXPECT_GE(first.FileDescriptor(), 0);
    EXPECT_TRUE(first.GrabKey(2 | 4, 0x7B));  // Ctrl+Shift+F12
    EXPECT_FALSE(second.GrabKey(2 | 4, 0x7B));
    EXPECT_TRUE(second.GrabKey(2, 'B'));
    first.UngrabKey(2 | 4, 0x7B);
    EXPECT_TRUE(second.GrabKey(2 | 4, 0x7B));
    EXPECT_FALSE(first.GrabKey(2, 0x5B));  // a key without a keysym
    int presses = 0;
    first.Dispatch([&](int, int) { ++presses; });
    EXPECT_EQ(presses, 0);
}
