#include "runtime/AsymmetricFence.h"

#if defined(__linux__)
#include <linux/membarrier.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace AsymmetricFence {

bool Registered() {
#if defined(__linux__) && defined(SYS_membarrier)
    return syscall(SYS_membarrier, MEMBARRIER_CMD_REGISTER_PRIVATE_EXPEDITED, 0, 0) == 0;
#else
    return false;
#endif
}

namespace {
// Asked while the process has one thread: the kernel then registers it at once, where with
// several it waits for a grace period of its own (tens of milliseconds).
[[maybe_unused]] const bool kAskedAtStart = Available();
}  // namespace

void Heavy() {
#if defined(__linux__) && defined(SYS_membarrier)
    if (Available() && syscall(SYS_membarrier, MEMBARRIER_CMD_PRIVATE_EXPEDITED, 0, 0) == 0) return;
#endif
    std::atomic_thread_fence(std::memory_order_seq_cst);
}

}  // namespace AsymmetricFence
