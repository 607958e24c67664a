// Tidewell: the console tool that keeps the program's log folders small.
//
//   Tidewell zip18|zip21 <log folder> <keep count> [<extra folder> <extra folder>]
//
// The extra folders (zip21 only, and only when both are given) are this run's browser cache and
// temporary folders relative to the program folder; the folders of other runs beside them go.
// The exit code is always 0; what happened is written to the tool's own log
// ("log/Tidewell/" in the program folder).

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <csignal>
#include <ctime>
#include <exception>
#include <string>
#include <vector>

#include "Common/FileUtil.h"
#include "Common/config/LogSettings.h"
#include "runtime/Loger.h"
#include "tools/cleanup/ExtraFolder.h"
#include "tools/cleanup/LogPack.h"

namespace {

using namespace Tidewell;

const char* const kOwnLogFolder = "log/Tidewell";

std::string Summary(const char* mode, const CLogPack& pack) {
    const PackCounts& c = pack.Counts();
    return std::string(mode) + " done: " + std::to_string(c.daysArchived) + " days archived, " +
           std::to_string(c.daysDeleted) + " deleted, " + std::to_string(c.archivesFailed) +
           " archives failed, " + std::to_string(c.filesNotDeleted) + " files not deleted";
}

// Two clean-ups of one program folder at once would pack and delete the same files.
int TakeRunLock(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void Run(const std::vector<std::string>& args) {
    const std::string programDir = FileUtil::GetProgramDir();
    Loger& log = VLOGER;
    log.SetRootFolder(FileUtil::JoinPath(programDir, "log"));
    LogSettings::Apply();
    log.SetLevel(static_cast<int>(LogLevel::Info));
    log.SetKeyPrefix("tidewell", "Tidewell");

    if (args.size() < 3) {
        LOG_WARN(VPOS, "abnormal return: " + std::to_string(args.size()) + " arguments, 3 or 5 expected");
        return;
    }
    const std::string& mode = args[0];
    if (mode != "zip18" && mode != "zip21") {
        LOG_WARN(VPOS, "abnormal return: unknown mode (zip18 or zip21 expected)");
        return;
    }
    const std::string ownLog = FileUtil::JoinPath(programDir, kOwnLogFolder);
    int lock = TakeRunLock(ownLog + "/Tidewell.lock");
    if (lock < 0) {
        LOG_INFO(VPOS, "abnormal return: another clean-up of this program folder is running");
        return;
    }

    const int32_t keep = ParseKeepCount(args[2]);
    if (mode == "zip18") {
        CLogPackForV18 pack(args[1], keep);
        pack.Run();
        LOG_INFO(VPOS, Summary("zip18", pack));
    } else {
        CLogPackForV21 pack(args[1], keep);
        pack.Run();
        LOG_INFO(VPOS, Summary("zip21", pack));
        if (args.size() == 5) {
            for (size_t i = 3; i < 5; ++i)
                if (!args[i].empty()) CleanExtraFolder(FileUtil::JoinPath(programDir, args[i]), programDir);
        }
    }
    // The tool's own log is kept by the same rules; its today is always the real one.
    CLogPackForV21 own(ownLog, 10);
    own.SetToday(DayKeyOfTime(static_cast<int64_t>(std::time(nullptr))));
    own.Run();
    ::close(lock);
}

}  // namespace

int main(int argc, char** argv) {
    // Under a file-size limit a write then fails like one on a full disk instead of ending the run.
    std::signal(SIGXFSZ, SIG_IGN);
    try {
        Run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& e) {
        LOG_EXCEPTION(VPOS, e.what());
    } catch (...) {
        LOG_EXCEPTION(VPOS, "unknown exception");
    }
    return 0;
}
