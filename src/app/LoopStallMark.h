#pragma once
// With VOSTREL_BENCH_MARK_STALLS set, the program measures how long its user-interface thread
// keeps other work waiting, for the benchmark of the idle program: from a SIGUSR1 to the next
// SIGUSR2, a probe thread hands the event loop a turn every tenth of a millisecond (the next
// once the last has run), and once a second the program says on standard output the longest a
// turn waited, the most processor time the thread used between two turns in that second, and
// how many visitors it holds. Between the signals it costs nothing but a count of what the thread
// is handed (each timer's ticks, calls queued from other threads, sockets ready), from a SIGUSR2
// on, which the next SIGUSR1 has the program say, as a rate a second, on standard output.

#include <functional>

namespace Quillmead::Vostrel {

// Starts the marks when the variable is set (once; later calls do nothing).
void MarkEventLoopStalls(std::function<int()> visitorCount);

}  // namespace Quillmead::Vostrel
