#pragma once
// Starting the log clean-up tool (Tidewell). The main window does it once per run from a one-shot
// timer, 15 minutes after sign-in, and never while the operator is signed out: the tool packs the
// account's log folder keeping 10 days and, started by the first instance, removes the browser
// cache and temporary folders of earlier runs beside this run's ones.

#include <QStringList>
#include <string>

namespace Quillmead::Vostrel {

struct LogCleanupRequest {
    std::string toolPath;     // the Tidewell executable
    std::string programDir;   // its working folder; the folders below go relative to it
    std::string logFolder;    // the account's log folder
    std::string cacheFolder;  // this run's browser cache and temporary folders, passed only
    std::string tempFolder;   // by the first instance
    bool firstInstance = false;
    int keepCount = 10;
};

// "zip21", the log folder, the keep count and, for the first instance, the two run folders, each
// one argument of its own (no shell reads them).
QStringList LogCleanupArguments(const LogCleanupRequest& request);
// The request of the running program: Tidewell beside the executable, the program folder, the
// main log's account folder, this run's folders and the first-instance flag.
LogCleanupRequest CurrentLogCleanupRequest();
// Starts the tool detached, without waiting for it; false (and a Warn line) when there is no log
// folder yet or the tool cannot be started.
bool StartLogCleanup(const LogCleanupRequest& request);

}  // namespace Quillmead::Vostrel
