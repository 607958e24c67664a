#include "app/FontSetUp.h"

#include <fontconfig/fontconfig.h>

#include <chrono>
#include <system_error>

namespace Quillmead::Vostrel {

FontSetUp::FontSetUp() {
    try {
        m_thread = std::thread([this] {
            FcInit();
            m_done.store(true, std::memory_order_release);
        });
    } catch (const std::system_error&) {
        // No thread: the toolkit sets the library up itself when it first needs a font.
        m_done.store(true, std::memory_order_relaxed);
    }
}

FontSetUp::~FontSetUp() {
    if (m_thread.joinable()) m_thread.join();
}

void FontSetUp::Wait() {
    // The set-up ends within milliseconds: asked for the processor meanwhile rather than asleep,
    // the main thread goes on the moment it ends, not once the thread has ended and woken it.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(20);
    while (!m_done.load(std::memory_order_acquire) && std::chrono::steady_clock::now() < until)
        std::this_thread::yield();
    if (!m_done.load(std::memory_order_acquire) && m_thread.joinable()) m_thread.join();
}

}  // namespace Quillmead::Vostrel
