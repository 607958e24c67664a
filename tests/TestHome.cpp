// Every test program runs in a home of its own: before anything else of the process runs, HOME
// and the XDG folders point into a new folder of this process under the build tree (the runtime
// folder, which holds Unix sockets and needs a short path, under the system's temporary folder),
// whatever the environment said; the temporary folder (TMPDIR) is a new one of the process too,
// so that what a test leaves there goes with it. Programs the tests start inherit them, a test
// program started by a test too (it keeps its parent's). The three folders go at the end of the
// process (a program that leaves through _Exit calls EndTestHome first); one left by a process
// that crashed stays for a look.

#include "TestHome.h"

#include <errno.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// Set to the home of the test process that made it.
constexpr const char* kMark = "VOSTREL_TEST_HOME";

struct TestHome {
    fs::path home;
    fs::path runtime;
    fs::path temp;
    pid_t owner = 0;

    TestHome() {
        std::error_code ec;
        if (const char* parent = std::getenv(kMark); parent && fs::is_directory(parent, ec)) return;
        const fs::path root = VOSTREL_TEST_HOME_ROOT;
        fs::create_directories(root, ec);
        std::string name = program_invocation_short_name;
        std::string pattern = (root / (name + ".XXXXXX")).string();
        if (!::mkdtemp(pattern.data())) ::_exit(111);  // no test may fall back to the real home
        home = pattern;
        std::string runPattern = (fs::temp_directory_path(ec) / "vostrel-run.XXXXXX").string();
        if (!::mkdtemp(runPattern.data())) ::_exit(111);
        runtime = runPattern;  // mkdtemp makes it 0700, as the runtime folder must be
        std::string tempPattern = (fs::temp_directory_path(ec) / "vostrel-tmp.XXXXXX").string();
        if (!::mkdtemp(tempPattern.data())) ::_exit(111);
        temp = tempPattern;
        // Others may pass through, as through the system's: a test starts a program of another
        // user from a folder in it.
        ::chmod(temp.c_str(), 0711);
        owner = ::getpid();
        const struct {
            const char* variable;
            fs::path folder;
        } folders[] = {
            {"HOME", home},
            {"XDG_CONFIG_HOME", home / ".config"},
            {"XDG_CACHE_HOME", home / ".cache"},
            {"XDG_DATA_HOME", home / ".local/share"},
            {"XDG_STATE_HOME", home / ".local/state"},
            {"XDG_RUNTIME_DIR", runtime},
            {"TMPDIR", temp},
        };
        for (const auto& f : folders) {
            fs::create_directories(f.folder, ec);
            ::setenv(f.variable, f.folder.c_str(), 1);
        }
        ::setenv(kMark, home.c_str(), 1);
    }
    ~TestHome() { End(); }
    void End() {
        // Nothing when the home is a parent's; a child that returns from fork (and leaves through
        // exit) must not remove its parent's either.
        if (owner == 0 || ::getpid() != owner) return;
        std::error_code ec;
        fs::remove_all(home, ec);
        fs::remove_all(runtime, ec);
        fs::remove_all(temp, ec);
        owner = 0;
    }
};

// Before the other static objects of the program, which may read these variables.
__attribute__((init_priority(101))) TestHome g_testHome;

}  // namespace

void EndTestHome() {
    g_testHome.End();
}
