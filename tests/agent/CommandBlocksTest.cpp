#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "XvUpCommand/Chat/SendMsg.h"
#include "XvUpCommand/Operator/SetStatus.h"
#include "session/CommandBlocks.h"
#include "session/CommandBlocksTestAccess.h"

namespace Quillmead::Vostrel {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kBlocksKept = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kBlocksKept = false;
#else
constexpr bool kBlocksKept = true;
#endif
#else
constexpr bool kBlocksKept = true;
#endif

// A command freed and another made reuse its block; a block serves every size of its class and
// holds what is written into it in full; large sizes are not kept.
TEST(CommandBlocksTest, FreedBlocksServeTheNextOfTheirClass) {
    // Earlier commands of this thread may have filled the class's list: empty it first.
    std::vector<void*> held;
    for (int i = 0; i < 100; ++i) held.push_back(CommandBlocks::Take(100));
    const size_t before = CommandBlocks::KeptOnThisThread();
    void* a = CommandBlocks::Take(100);
    std::memset(a, 0x5a, 100);
    CommandBlocks::Give(a, 100);
    EXPECT_EQ(CommandBlocks::KeptOnThisThread(), before + (kBlocksKept ? 1 : 0));
    void* b = CommandBlocks::Take(120);  // same class of 128 bytes
    if (kBlocksKept) {
        EXPECT_EQ(a, b);
    }
    CommandBlocks::Give(b, 120);
    for (void* h : held) CommandBlocks::Give(h, 100);

    const size_t kept = CommandBlocks::KeptOnThisThread();
    void* large = CommandBlocks::Take(5000);
    std::memset(large, 1, 5000);
    CommandBlocks::Give(large, 5000);
    EXPECT_EQ(CommandBlocks::KeptOnThisThread(), kept);
    CommandBlocks::Give(nullptr, 64);
}

// A thread keeps a bounded number of blocks, however many it frees.
TEST(CommandBlocksTest, AThreadKeepsABoundedNumber) {
    std::vector<void*> blocks;
    for (int i = 0; i < 1000; ++i) blocks.push_back(CommandBlocks::Take(64));
    const size_t before = CommandBlocks::KeptOnThisThread();
    for (void* b : blocks) CommandBlocks::Give(b, 64);
    EXPECT_LE(CommandBlocks::KeptOnThisThread() - before, 64u);
}

// Commands are made on one thread and freed on another (as the queues do), through their base,
// and a thread's blocks go when it ends: the commands keep their values throughout.
TEST(CommandBlocksTest, CommandsMadeHereAndFreedOnAnotherThread) {
    for (int round = 0; round < 3; ++round) {
        std::vector<std::unique_ptr<XvUpMessage>> made;
        for (int i = 0; i < 200; ++i) {
            if (i % 2)
                made.push_back(std::make_unique<SetStatus>(1 + i % 3));
            else
                made.push_back(std::make_unique<SendMsg>("visitor-" + std::to_string(i), 3, "", "", "", "",
                                                         "", false, false, 0, ""));
        }
        for (size_t i = 0; i < made.size(); ++i)
            if (i % 2 == 0) {
                EXPECT_NE(made[i]->GetRequestUrl().find("visitorID=visitor-" + std::to_string(i)),
                          std::string::npos);
            }
        std::thread other([&made] {
            made.clear();
            // Made and freed again on this thread, from the blocks it has just been given.
            for (int i = 0; i < 50; ++i) {
                auto m = std::make_unique<SendMsg>("v" + std::to_string(i), 3, "", "", "", "", "", false,
                                                   false, 0, "");
                EXPECT_NE(m->GetRequestUrl().find("visitorID=v" + std::to_string(i) + "&"),
                          std::string::npos);
            }
        });
        other.join();
        EXPECT_TRUE(made.empty());
    }
}

}  // namespace
}  // namespace Quillmead::Vostrel
