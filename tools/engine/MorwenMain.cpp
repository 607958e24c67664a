// Morwen: the executable the browser engine starts for each of its own processes (zygote,
// renderers, GPU and utility processes); the main program points QTWEBENGINEPROCESS_PATH at it.
// The engine's command line names the kind of process and carries every setting; Morwen hands
// it on untouched and sets nothing of its own.

#include <QCoreApplication>
#include <cstring>
#include <ctime>
#include <vector>

// Exported by libQt6WebEngineCore: runs the whole life of the engine process the command line
// names; and the sandbox's time conversions, which answer without reading the time-zone files a
// sandboxed renderer cannot open.
namespace QtWebEngineCore {
int processMain(int argc, const char** argv);
}
namespace sandbox {
struct tm* localtime_override(const time_t* timep);
struct tm* localtime_r_override(const time_t* timep, struct tm* result);
}  // namespace sandbox

// The engine's processes find these through the executable (it exports them, see CMakeLists.txt),
// ahead of the C library's.
extern "C" __attribute__((visibility("default"))) struct tm* localtime(const time_t* timep) {
    return sandbox::localtime_override(timep);
}
extern "C" __attribute__((visibility("default"))) struct tm* localtime_r(const time_t* timep,
                                                                         struct tm* result) {
    return sandbox::localtime_r_override(timep, result);
}

int main(int argc, char** argv) {
    bool engineProcess = false;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--type=", 7) == 0) engineProcess = true;
    // Started by hand: there is no engine process to run.
    if (!engineProcess) return 0;

    // The engine asks Qt for the program's folder and name, so a core application must exist;
    // it gets its own copy of the arguments, since it may take some out of the list it is given.
    std::vector<std::vector<char>> copies;
    std::vector<char*> qtArgv;
    for (int i = 0; i < argc; ++i) {
        copies.emplace_back(argv[i], argv[i] + std::strlen(argv[i]) + 1);
        qtArgv.push_back(copies.back().data());
    }
    qtArgv.push_back(nullptr);
    int qtArgc = argc;
    QCoreApplication application(qtArgc, qtArgv.data());
    QtWebEngineCore::processMain(argc, const_cast<const char**>(argv));
    return 0;
}
