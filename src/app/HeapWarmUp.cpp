#include "app/HeapWarmUp.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <system_error>
#include <vector>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

namespace Quillmead::Vostrel {

namespace {

// Below the C library's threshold for blocks of a mapping of their own, so these come from the
// main heap, one after the other.
constexpr std::size_t kPiece = 96 * 1024;

}  // namespace

HeapWarmUp::HeapWarmUp(std::size_t bytes) {
    std::vector<void*> pieces;
    pieces.reserve(bytes / kPiece + 1);
    for (std::size_t done = 0; done < bytes; done += kPiece)
        if (void* p = std::malloc(kPiece)) pieces.push_back(p);
    if (pieces.size() < 2) {
        for (void* p : pieces) std::free(p);
        return;
    }
    // The last piece, shrunk in place to a few bytes, stays above the others: their freed stretch
    // is then not the heap's top, which the C library gives back to the system.
    m_keep = std::realloc(pieces.back(), 16);
    pieces.pop_back();
    std::uintptr_t first = UINTPTR_MAX, last = 0;
    for (void* p : pieces) {
        const auto at = reinterpret_cast<std::uintptr_t>(p);
        first = std::min(first, at);
        last = std::max(last, at + kPiece);
        std::free(p);
    }
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    first = (first + page - 1) & ~(page - 1);
    last &= ~(page - 1);
    // Pieces that did not come one after the other leave the pages to be mapped on first use.
    if (last <= first || last - first > bytes + kPiece) return;
    try {
        m_thread = std::thread([first, last] {
            // A system without the call maps the pages on first use, as always.
            ::madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
        });
    } catch (const std::system_error&) {
    }
}

HeapWarmUp::~HeapWarmUp() {
    Wait();
    std::free(m_keep);
}

void HeapWarmUp::Wait() {
    if (m_thread.joinable()) m_thread.join();
}

}  // namespace Quillmead::Vostrel
