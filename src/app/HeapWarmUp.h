#pragma once
// The start-up's heap made ready ahead of its use. A stretch of the main heap is set aside as one
// free block, held from being given back to the system by a few bytes kept above it, and a thread
// of its own has the system map its pages. The first window's allocations then take memory whose
// pages are already there instead of stopping for a page fault each (some 750 of them between the
// font library's set-up and the first paint). Mapping pages leaves their contents as they are, so
// the program allocates from the block meanwhile. The destructor joins the thread and lets the kept
// bytes go.

#include <cstddef>
#include <thread>

namespace Quillmead::Vostrel {

class HeapWarmUp {
public:
    explicit HeapWarmUp(std::size_t bytes);
    ~HeapWarmUp();
    HeapWarmUp(const HeapWarmUp&) = delete;
    HeapWarmUp& operator=(const HeapWarmUp&) = delete;

    // Returns once the pages are mapped (at once when they are, or when nothing was set aside).
    void Wait();

private:
    void* m_keep = nullptr;
    std::thread m_thread;
};

}  // namespace Quillmead::Vostrel
