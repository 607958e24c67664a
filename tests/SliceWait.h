#pragma once
// Waiting in tests for what the program does next. QTest::qWaitFor hands the event loop the whole
// remaining time at once; Qt WebEngine's work, posted through that loop, then runs seconds late, so
// a page that loads in half a second is seen after many. These waits go in short slices.

#include <QTest>
#include <chrono>

namespace Quillmead::Vostrel::Test {

template <typename Predicate>
bool WaitUntil(Predicate&& done, int ms = 5000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return done();
        QTest::qWait(20);
    }
    return true;
}

}  // namespace Quillmead::Vostrel::Test
