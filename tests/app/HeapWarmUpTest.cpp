#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/resource.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/HeapWarmUp.h"

namespace Quillmead::Vostrel {
namespace {

long PageFaultsOfThisThread() {
    rusage use{};
    getrusage(RUSAGE_THREAD, &use);
    return use.ru_minflt;
}

// What the start-up allocates after the warm-up takes pages that are already mapped: three of the
// four megabytes written cost a handful of page faults, not one per page (768).
TEST(HeapWarmUp, TheStartUpsAllocationsFindTheirPagesMapped) {
    // As at a program's start: a free top of the heap over 128 KiB goes back to the system.
    mallopt(M_TRIM_THRESHOLD, 128 * 1024);
    HeapWarmUp warm(4 << 20);
    warm.Wait();
    std::vector<void*> blocks;
    const long before = PageFaultsOfThisThread();
    for (int i = 0; i < 48; ++i) {
        blocks.push_back(std::malloc(64 * 1024));
        ASSERT_NE(blocks.back(), nullptr);
        std::memset(blocks.back(), i, 64 * 1024);
    }
    const long faults = PageFaultsOfThisThread() - before;
    for (void* b : blocks) std::free(b);
    EXPECT_LT(faults, 32);
}

// Nothing to set aside, or never waited for: the destructor joins whatever was started.
TEST(HeapWarmUp, ASmallOrUnwaitedWarmUpEndsCleanly) {
    { HeapWarmUp none(0); }
    { HeapWarmUp unwaited(1 << 20); }
    HeapWarmUp twice(1 << 20);
    twice.Wait();
    twice.Wait();
}

}  // namespace
}  // namespace Quillmead::Vostrel
