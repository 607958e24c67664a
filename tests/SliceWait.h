#pragma once
// Waiting in tests for what the program does next. QTest's waits sleep 10 ms between rounds of
// events, and Qt WebEngine does much of its work in small tasks on this thread, each of which
// then waits out a sleep: a page that loads in half a second is seen after many. These waits
// run the event loop as the program's own loop runs it, in short slices.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>

namespace Quillmead::Vostrel::Test {

// Runs the event loop for about `ms` milliseconds, and then deletes what waits for it: a nested
// loop leaves objects marked for deletion outside it alone. False when no loop can run (an exit
// of the application came while none ran): its timer goes with the call all the same.
inline bool RunEventLoopFor(int ms) {
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(ms);
    const bool ran = loop.exec() != -1;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ran;
}

// Ends at once, with what `done` says, when no loop can run: nothing the loop would bring changes.
template <typename Predicate>
bool WaitUntil(Predicate&& done, int ms = 5000) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() >= ms) return done();
        if (!RunEventLoopFor(5)) {
            qWarning("WaitUntil: the event loop cannot run (an exit of the application is pending)");
            return done();
        }
    }
    return true;
}

// Runs what is queued now, and what that queues in turn for a few rounds: posted events, queued
// calls, timers already due and zero timers, then the deferred deletions. No time has to pass for
// it, so it stands in for a fixed pause that only lets queued work run. A wait for something
// timed (an interval, a page, the X server) is WaitUntil's.
inline void Settle(int rounds = 5) {
    for (int round = 0; round < rounds; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Runs the event loop until a precise timer due in `ms` fires, and calls `atTimer` from it. The
// due timers of a thread run in the order they are due, however late its loop gets to them: a
// timer of the program due before this one has run by then, one due after it has not.
template <typename AtTimer>
void RunUntilTimer(int ms, AtTimer&& atTimer) {
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        atTimer();
        loop.quit();
    });
    timer.start(ms);
    loop.exec();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace Quillmead::Vostrel::Test
