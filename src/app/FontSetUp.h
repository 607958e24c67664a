#pragma once
// The font library's set-up (its configuration files parsed, its font caches read) on a thread of
// its own from the first moment of start-up, while the program reads its settings and makes its
// application object; the first window's fonts then find it done. Wait() returns once the set-up
// is done; the destructor (on any way out) joins the thread. The set-up is the library's own,
// shared by the whole process.

#include <atomic>
#include <thread>

namespace Quillmead::Vostrel {

class FontSetUp {
public:
    FontSetUp();
    ~FontSetUp();
    FontSetUp(const FontSetUp&) = delete;
    FontSetUp& operator=(const FontSetUp&) = delete;

    // Returns once the set-up is done (at once when it already is).
    void Wait();

private:
    std::atomic<bool> m_done{false};
    std::thread m_thread;
};

}  // namespace Quillmead::Vostrel
