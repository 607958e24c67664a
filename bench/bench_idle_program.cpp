// The whole signed-in program (the program itself, its main window open offscreen) against the
// stand-in, with 0, 5,000 and 20,000 visitors on the site (10 of them chatting with the operator):
// The operator is offered the assistant, as operators are, so its button floats over the main
// window; the visitor page, the grid, is in front. The button's animation (a picture every 41 ms
// for 2.5 s, then 3 s at rest) cost more at rest than the rest of the program: the button is drawn
// with alpha, so each picture had the window draw what lies beneath it again (the grid's rows, the
// panes' styled backgrounds): the whole tree at 0.50-0.55% of a core at 0 and 5,000 visitors,
// against about 0.2% without the assistant. Each picture is now drawn over the beneath the window
// last drew and the window repaints the button alone: 0.25-0.4% at 0, 5,000 and 20,000 visitors
// over three runs. Two timers ticked at rest for what was not on screen (the typing strip's
// picture every 40 ms with no chat in front, the assistant's script queue every 100 ms while its
// page had not begun to load): the interface thread woke 31 times a second, 17 since.
// Offscreen the button's pictures are cheap; on an X server, as an operator's desktop draws them,
// each is a repaint that first waits for the server to have read the last one from shared memory
// (a round trip) and then a put of the picture: under Xvfb with a window manager the tree read
// 0.40-0.55% at 0 visitors, the interface thread woke 26 times a second (11 of them the button's
// pictures) and used 0.3-0.5% of a core, against 0.05% and 5 wakes without the button. The
// button now plays only while someone is at the desk (input within 30 s) and draws nothing while
// its window is minimised or hidden; a timer that nothing handled (the chat input's completion,
// 2.5 ticks a second) is no longer started. The program runs on its own X server with a window
// manager (offscreen where there is no Xvfb); at rest nobody has touched the desk since it
// started, and the window begins once the button has had time to rest. The program says what it
// handed its interface thread at rest (each timer's ticks a second, by name or owner) and the
// thread's wakes a second are printed beside the figure.
// - at rest, the stand-in's polls answering with nothing new: the processor time of the program's
//   whole tree (its process, every thread, and the page processes it started) over a 20-second
//   window, as a share of a core, against a budget of 0.5%; the program's own share and its
//   children's are printed beside it;
// - under a steady trickle of changes (every 100 ms two visitors move to another page, every second
//   a visitor arrives, one leaves and a chatting visitor says something): the longest stretch the
//   user-interface thread's event loop was busy, by that thread's processor time, against a budget
//   of 1 ms at 5,000 and 4 ms at 20,000 (the longest wait of a turn of the loop by the clock beside
//   it; on the shared machine a preempted stretch decides that one), and the median over the
//   seconds of each second's longest stretch (the list's refresh on its tick, where nothing else
//   came), against the same budget.
// The program measures its loop itself and says it once a second (VOSTREL_BENCH_MARK_STALLS, from
// a SIGUSR1 to the next SIGUSR2, with the number of visitors it holds: the program is measured once
// it holds them all). Its probe hands the loop a turn every tenth of a millisecond: at a
// millisecond, work done on either side of a shorter pause of the loop read as one stretch (the
// same program read each second's longest at a median of 1.05-1.08 ms so, 0.59-0.65 ms now).
// At 5,000 the longest stretch is the second's refresh after an arrival, a departure and a chat
// message (the walk of every visitor, the rows moved, the title bar's lists, the one who left
// freed) with the chat notice's repaint in the same turn: about 1.1 ms on a quiet machine, 0.3 ms
// of it the title bar shaping the captions of its closed lists, which now wait until one opens.
// The first chat message of the trickle was the longest (2.1-3.1 ms): the list's summary of it
// compiled the summary's patterns and read their code in from the disk; they are prepared on a
// worker once the main window is up (0.89-0.98 ms since, in runs that read 1.5-3.1 before).
// The visitors are listed, the browsing ones too. The budgets are the goals: each line's ratio
// is the figure over its budget (goal <= 1). For comparisons and profiles, VOSTREL_IDLE_PROGRAM
// runs another build of the program and VOSTREL_IDLE_VISITORS ("5000,20000") other counts of
// visitors; each run says the program's process id.

#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "BenchMedian.h"
#include "BenchRatio.h"
#include "TestService.h"
#include "day/DayDesk.h"

namespace {

constexpr double kIdleBudgetPercent = 0.5;
constexpr int kIdleSeconds = 20;
constexpr int kTrickleSeconds = 12;
constexpr int kChats = 10;
constexpr int kArrivalBatch = 4000;
constexpr qint64 kOperatorAwayMs = 30000 + 2500 + 3000 + 2000;

std::string VisitorId(int i) {
    return "site-" + std::to_string(i);
}

// The processor time of a process's threads that are running, in ms, to the nanosecond the
// scheduler counts.
double LiveThreadsCpuMs(qint64 pid) {
    double ns = 0;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        std::ifstream in((tasks + "/" + task + "/schedstat").toStdString());
        double used = 0;
        if (in >> used) ns += used;
    }
    return ns / 1e6;
}

// The processor time of a process (all its threads, also those that ended), in ms, in the
// kernel's ticks.
double ProcessTicksMs(qint64 pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    double ticks = 0;
    // Fields 3.. after the name; utime and stime are the 14th and 15th.
    for (int i = 3; i <= 15 && fields >> field; ++i)
        if (i >= 14) ticks += std::stod(field);
    return ticks * 1000.0 / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// The processor time of the process's user-interface thread (its first), in ms, to the
// nanosecond the scheduler counts.
double MainThreadCpuMs(qint64 pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/schedstat");
    double ns = -1;
    in >> ns;
    return ns / 1e6;
}

// Processor time at one moment, read two ways: the process's ticks count the threads that
// ended too but only to the tick (10 ms, the whole of a quiet program's 20 seconds); the running
// threads' own count is exact. A figure is the larger of the two differences.
struct CpuReading {
    double ticksMs = 0, threadsMs = 0;
};
CpuReading ReadCpu(qint64 pid) {
    return {ProcessTicksMs(pid), LiveThreadsCpuMs(pid)};
}
double CpuUsedMs(const CpuReading& from, const CpuReading& to) {
    return std::max(to.ticksMs - from.ticksMs, to.threadsMs - from.threadsMs);
}

// The processes the program started (its children and theirs) and their processor time, in ms.
CpuReading DescendantsCpu(qint64 pid) {
    CpuReading total;
    std::vector<qint64> parents{pid};
    for (size_t at = 0; at < parents.size(); ++at) {
        for (const QString& entry : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            bool ok = false;
            const qint64 child = entry.toLongLong(&ok);
            if (!ok) continue;
            std::ifstream in("/proc/" + std::to_string(child) + "/stat");
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            const size_t close = text.rfind(')');
            if (close == std::string::npos) continue;
            std::istringstream fields(text.substr(close + 2));
            std::string state;
            qint64 parent = 0;
            fields >> state >> parent;
            if (parent != parents[at]) continue;
            parents.push_back(child);
            const CpuReading c = ReadCpu(child);
            total.ticksMs += c.ticksMs;
            total.threadsMs += c.threadsMs;
        }
    }
    return total;
}

// How often the process's user-interface thread went to sleep and was woken (its voluntary
// switches).
long long MainThreadWakes(qint64 pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0) return std::stoll(line.substr(24));
    return -1;
}

struct Stretch {
    double wallMs = 0;
    double cpuMs = 0;
};

// The program and what it said on standard output.
struct Program {
    QProcess process;
    QByteArray out;
    size_t read = 0;  // how far the stretch lines have been read
    QElapsedTimer started;

    // True once the output says the line, from `from` on.
    bool WaitFor(const QByteArray& text, int ms, qsizetype from = 0) {
        QElapsedTimer clock;
        clock.start();
        const auto said = [&] {
            const qsizetype at = out.indexOf(text, from);
            return at >= 0 && out.indexOf('\n', at) > at;
        };
        while (!said() && clock.elapsed() < ms && process.state() != QProcess::NotRunning) {
            process.waitForReadyRead(100);
            out += process.readAllStandardOutput();
        }
        return said();
    }
    // Keeps reading the output for the time.
    void Drain(int ms) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms && process.state() != QProcess::NotRunning) {
            process.waitForReadyRead(
                std::max<int>(1, static_cast<int>(std::min<qint64>(100, ms - clock.elapsed()))));
            out += process.readAllStandardOutput();
        }
    }
    // Probes the loop until a line says the program holds the visitors, then stops probing.
    bool HoldsVisitors(int visitors, int ms) {
        ::kill(static_cast<pid_t>(process.processId()), SIGUSR1);
        QElapsedTimer clock;
        clock.start();
        while (visitorsHeld < visitors && clock.elapsed() < ms && process.state() == QProcess::Running) {
            Drain(500);
            Stretches();
        }
        ::kill(static_cast<pid_t>(process.processId()), SIGUSR2);
        return visitorsHeld >= visitors;
    }
    int visitorsHeld = -1;
    // The stretch lines said since the last call.
    std::vector<Stretch> Stretches() {
        std::vector<Stretch> seconds;
        static const QByteArray kLine = "event loop: longest wait ";
        for (qsizetype at = out.indexOf(kLine, static_cast<qsizetype>(read)); at >= 0;
             at = out.indexOf(kLine, at + 1)) {
            const qsizetype end = out.indexOf('\n', at);
            if (end < 0) break;
            Stretch s;
            int held = -1;
            if (std::sscanf(out.constData() + at,
                            "event loop: longest wait %lf ms, most processor time between turns %lf ms, %d",
                            &s.wallMs, &s.cpuMs, &held) == 3) {
                seconds.push_back(s);
                visitorsHeld = held;
            }
            read = static_cast<size_t>(end);
        }
        return seconds;
    }
};

// The first poll after `from` that brought nothing: what was queued before it has been delivered.
bool WaitForQuietPoll(testservice::TestService& service, int timeoutMs) {
    const size_t from = service.RequestCount();
    return service
        .WaitForRequest(
            [](const testservice::RecordedRequest& r) {
                return r.cmd == 303 && r.answerBody.find("tp=") == std::string::npos;
            },
            std::chrono::milliseconds(timeoutMs), from)
        .has_value();
}

void Arrive(testservice::TestService& service, int i) {
    testservice::VisitorProfile p;
    p.id = VisitorId(i);
    p.name = "Visitor " + std::to_string(i);
    p.ip = "127.0." + std::to_string(i / 250 % 250) + "." + std::to_string(i % 250 + 1);
    p.country = "Germany";
    p.city = "Hamburg";
    p.language = "de";
    p.enterUrl = "http://127.0.0.1/shop/item-" + std::to_string(i) + ".html";
    service.Visitors().Arrive(p);
}

void MovePage(testservice::TestService& service, int i, int round) {
    const std::string page = "page-" + std::to_string(i) + "-" + std::to_string(round);
    service.QueueMessage("op-alice", "<msg tp=\"817\" vid=\"" + VisitorId(i) +
                                         "\" act=\"0\" url=\"http://127.0.0.1/shop/" + page + "\" na=\"" +
                                         page + "\" ser=\"\" key=\"\" ref=\"\" cn=\"shop\" page=\"" + page +
                                         "\" kw=\"\"/>");
}

struct Figures {
    double idlePercent = -1;
    double childrenPercent = 0;
    double mainPercent = 0;  // the user-interface thread's
    Stretch trickleLongest;
    double tickCpuMs = 0;
    double wakesPerSecond = 0;  // the user-interface thread's at rest
    std::string handed;         // what the program says it handed that thread at rest
};

// Where the program draws: a private X server with a window manager, as an operator's desktop
// draws it (the pictures go to the server and the window manager frames and stacks the windows),
// or offscreen when the machine has no Xvfb.
Quillmead::Vostrel::Day::DayDesk& Desk() {
    static Quillmead::Vostrel::Day::DayDesk desk;
    return desk;
}

QProcessEnvironment ProgramEnvironment(const QTemporaryDir& home) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The program, its page engine and the desktop's folders all inside the run's folder.
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
        env.insert(name, home.filePath(QString::fromLatin1(name)));
    env.insert("VOSTREL_HOME", home.path());
    env.insert("VOSTREL_PASSWORD", "alice-pass");
    env.insert("VOSTREL_BENCH_MARK_STALLS", "1");
    if (Desk().HasScreen()) {
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("DISPLAY", QString::fromLocal8Bit(qgetenv("DISPLAY")));
    } else {
        env.insert("QT_QPA_PLATFORM", "offscreen");
    }
    env.remove("VOSTREL_LOG_STDERR");
    return env;
}

Stretch Longest(const std::vector<Stretch>& seconds) {
    Stretch longest;
    for (const Stretch& s : seconds) {
        longest.wallMs = std::max(longest.wallMs, s.wallMs);
        longest.cpuMs = std::max(longest.cpuMs, s.cpuMs);
    }
    return longest;
}

// The trickle of changes for the seconds; the stretches the program said meanwhile.
std::vector<Stretch> Trickle(testservice::TestService& service, Program& program, int visitors) {
    ::kill(static_cast<pid_t>(program.process.processId()), SIGUSR1);
    program.Drain(1500);
    program.Stretches();
    int next = visitors;
    for (int tick = 0; tick < kTrickleSeconds * 10; ++tick) {
        MovePage(service, (tick * 7919) % visitors, tick);
        MovePage(service, (tick * 104729 + 1) % visitors, tick);
        if (tick % 10 == 0) {
            Arrive(service, next++);
            service.Visitors().Leave(VisitorId(kChats + tick / 10));
            service.Visitors().Say(VisitorId(tick / 10 % kChats), "a question " + std::to_string(tick));
        }
        program.Drain(100);
    }
    return program.Stretches();
}

// The stand-in with the operator's account, polled every 2 seconds while the visitors arrive, a
// few thousand messages an answer (5,000 in one answer are more than the program reads of one).
void SetUpService(testservice::TestService& service) {
    testservice::Account alice;
    alice.companyId = "demo";
    alice.account = "alice";
    alice.operatorId = "op-alice";
    alice.name = "Alice";
    // As operators have it: offered the assistant, so the AI button floats over the main window.
    // Without the workbench switch the visitor page, the grid, is the page in front.
    alice.offersAi = true;
    service.SetCompany("demo", "Demo");
    service.AddAccount(alice, "alice-pass");
    service.GetWorld().UpdateConfig([](testservice::ServiceConfig& c) {
        c.maxMessagesPerPoll = 2000;
        c.pollPeriodSec = 2;
    });
}

// The visitors arrive, some chat; true once the program holds them all, polling at the usual
// period again.
bool SeatVisitors(testservice::TestService& service, Program& program, int visitors) {
    // The stand-in keeps at most 5,000 messages for a session: the visitors come in batches.
    bool delivered = WaitForQuietPoll(service, 30000);
    for (int first = 0; first < visitors && delivered; first += kArrivalBatch) {
        for (int i = first; i < std::min(visitors, first + kArrivalBatch); ++i) Arrive(service, i);
        delivered = WaitForQuietPoll(service, 60000);
    }
    for (int i = 0; i < std::min(kChats, visitors); ++i)
        service.Visitors().StartChat(VisitorId(i), "op-alice", "Hello, a question about my order.");
    service.QueueMessage("op-alice", "<msg tp=\"851\" period=\"5\"/>");
    if (delivered && WaitForQuietPoll(service, 60000) && program.HoldsVisitors(visitors, 60000)) return true;
    std::printf("(the program holds %d of the %d visitors)\n", program.visitorsHeld, visitors);
    return false;
}

// The program at rest for the window: its shares of a core.
void AtRest(Program& program, int visitors, Figures& f) {
    // What came is shown and the start-up's late work is done; nobody has touched the desk since
    // the program started long enough for the AI button to rest (30 s without input, then the
    // end of its play and of the three seconds after it).
    program.Drain(std::max<int>(5000, static_cast<int>(kOperatorAwayMs - program.started.elapsed())));
    program.Stretches();
    const qint64 pid = program.process.processId();
    std::printf("(%d visitors: the program, process %lld, is at rest)\n", visitors,
                static_cast<long long>(pid));
    std::fflush(stdout);
    // From here the program counts what it hands its user-interface thread.
    ::kill(static_cast<pid_t>(pid), SIGUSR2);
    const CpuReading from = ReadCpu(pid), childrenFrom = DescendantsCpu(pid);
    const double mainFrom = MainThreadCpuMs(pid);
    const long long wakesFrom = MainThreadWakes(pid);
    program.Drain(kIdleSeconds * 1000);
    const double used = CpuUsedMs(from, ReadCpu(pid)),
                 childrenUsed = CpuUsedMs(childrenFrom, DescendantsCpu(pid));
    const double window = kIdleSeconds * 1000.0;
    f.mainPercent = (MainThreadCpuMs(pid) - mainFrom) / window * 100.0;
    f.wakesPerSecond = static_cast<double>(MainThreadWakes(pid) - wakesFrom) / kIdleSeconds;
    // What it handed that thread meanwhile, said once the probe starts.
    static const QByteArray kHanded = "handed at rest, a second: ";
    const qsizetype seen = program.out.size();
    ::kill(static_cast<pid_t>(pid), SIGUSR1);
    if (program.WaitFor(kHanded, 5000, seen)) {
        const qsizetype at = program.out.indexOf(kHanded, seen);
        const qsizetype end = at < 0 ? -1 : program.out.indexOf('\n', at);
        if (end > at)
            f.handed = program.out.mid(at + kHanded.size(), end - at - kHanded.size()).toStdString();
    }
    ::kill(static_cast<pid_t>(pid), SIGUSR2);
    program.Drain(300);
    program.Stretches();
    if (program.process.state() != QProcess::Running) return;
    f.idlePercent = used / window * 100.0;
    f.childrenPercent = childrenUsed / window * 100.0;
}

Figures Measure(int visitors) {
    Figures f;
    testservice::TestService service;
    SetUpService(service);
    if (!service.Start()) return f;
    QTemporaryDir home;
    QFile::copy(QStringLiteral(VOSTREL_SOURCE_DIR "/data/Windows10Ex.qss"), home.filePath("Windows10Ex.qss"));
    QDir().mkpath(home.path() + "/Config");
    std::ofstream(QString(home.path() + "/Config/Config.ini").toStdString())
        << "[Server]\nVostrelUrls.0=" << service.BaseUrl() << "\n[Filter]\nViewSurfer=1\n";
    Program program;
    program.process.setProcessEnvironment(ProgramEnvironment(home));
    const QString exe = qEnvironmentVariableIsSet("VOSTREL_IDLE_PROGRAM")
                            ? qEnvironmentVariable("VOSTREL_IDLE_PROGRAM")
                            : QStringLiteral(VOSTREL_EXE);
    program.started.start();
    program.process.start(exe, {"--company", "demo", "--account", "alice"});
    if (program.process.waitForStarted(10000) && program.WaitFor("the main window is open", 60000) &&
        SeatVisitors(service, program, visitors)) {
        AtRest(program, visitors, f);
        if (f.idlePercent >= 0 && visitors > 0) {
            const std::vector<Stretch> seconds = Trickle(service, program, visitors);
            f.trickleLongest = Longest(seconds);
            std::vector<double> cpu;
            for (const Stretch& s : seconds) cpu.push_back(s.cpuMs);
            f.tickCpuMs = Median(cpu, -1);
        }
    }
    program.process.terminate();
    if (!program.process.waitForFinished(30000)) program.process.kill();
    program.process.waitForFinished(5000);
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::printf("the program draws %s\n", Desk().HasScreen() && Desk().HasWindowManager()
                                              ? "on a private X server with a window manager"
                                              : (Desk().HasScreen() ? "on a private X server" : "offscreen"));
    std::vector<int> counts{0, 5000, 20000};
    if (qEnvironmentVariableIsSet("VOSTREL_IDLE_VISITORS")) {
        counts.clear();
        for (const QString& n : qEnvironmentVariable("VOSTREL_IDLE_VISITORS").split(',', Qt::SkipEmptyParts))
            counts.push_back(n.toInt());
    }
    for (const int visitors : counts) {
        const Figures f = Measure(visitors);
        if (f.idlePercent < 0) {
            std::printf("the program with %d visitors did not sign in, take its visitors or stay up\n",
                        visitors);
            return 1;
        }
        const std::string n = std::to_string(visitors);
        std::printf(
            "(%s visitors at rest: the program's process used %.3f%% of a core, its user-interface "
            "thread %.3f%%, the processes the program started %.3f%%; the user-interface thread woke "
            "%.1f times a second, handed: %s)\n",
            n.c_str(), f.idlePercent, f.mainPercent, f.childrenPercent, f.wakesPerSecond, f.handed.c_str());
        benchratio::Print(
            "the signed-in program at rest with " + n + " visitors, its whole tree's share of a core",
            f.idlePercent + f.childrenPercent, "the budget", kIdleBudgetPercent, "%", 1.0);
        if (visitors == 0) continue;
        const double budget = visitors <= 5000 ? 1.0 : 4.0;
        std::printf("(the longest wait of a turn of the loop, by the clock: %.2f ms)\n",
                    f.trickleLongest.wallMs);
        benchratio::Print(
            "the longest stretch of the event loop with " + n + " visitors changing, by processor time",
            f.trickleLongest.cpuMs, "the budget", budget, "ms", 1.0);
        benchratio::Print(
            "each second's longest stretch of the event loop with " + n + " visitors changing, the median",
            f.tickCpuMs, "the budget", budget, "ms", 1.0);
    }
    return benchratio::ExitCode();
}
