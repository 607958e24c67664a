#include "forms/LogCleanupLauncher.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <filesystem>

#include "Common/FileUtil.h"
#include "model/CommonFunc.h"
#include "runtime/Loger.h"

namespace fs = std::filesystem;

namespace Quillmead::Vostrel {

namespace {

// The path relative to the program folder when it lies inside it; "" otherwise.
std::string BelowProgram(const std::string& programDir, const std::string& path) {
    if (path.empty() || !FileUtil::IsPathInside(programDir, path)) return {};
    return fs::path(path)
        .lexically_normal()
        .lexically_relative(fs::path(programDir).lexically_normal())
        .string();
}

}  // namespace

QStringList LogCleanupArguments(const LogCleanupRequest& request) {
    std::string log = BelowProgram(request.programDir, request.logFolder);
    if (log.empty()) log = request.logFolder;
    QStringList args{"zip21", QString::fromStdString(log), QString::number(request.keepCount)};
    if (request.firstInstance) {
        const std::string cache = BelowProgram(request.programDir, request.cacheFolder);
        const std::string temp = BelowProgram(request.programDir, request.tempFolder);
        // The tool looks for the run folders only below the program folder.
        if (!cache.empty() && !temp.empty())
            args << QString::fromStdString(cache) << QString::fromStdString(temp);
    }
    return args;
}

LogCleanupRequest CurrentLogCleanupRequest() {
    LogCleanupRequest request;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    request.toolPath = (exe.parent_path() / "Tidewell").string();
    request.programDir = FileUtil::GetProgramDir();
    const std::string current = VLOGER.CurrentFilePath();
    if (!current.empty()) request.logFolder = fs::path(current).parent_path().string();
    request.firstInstance = IsFirstInstance();
    if (request.firstInstance) {
        request.cacheFolder = GetRunCacheDir();
        request.tempFolder = GetRunTempDir();
    }
    return request;
}

bool StartLogCleanup(const LogCleanupRequest& request) {
    if (request.logFolder.empty()) {
        LOG_WARN(VPOS, "abnormal return: no account log folder yet");
        return false;
    }
    QProcess tool;
    tool.setProgram(QString::fromStdString(request.toolPath));
    tool.setArguments(LogCleanupArguments(request));
    tool.setWorkingDirectory(QString::fromStdString(request.programDir));
    // The tool finds the run folders below the same program folder, however this one was chosen.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VOSTREL_HOME", QString::fromStdString(request.programDir));
    tool.setProcessEnvironment(env);
    tool.setStandardInputFile(QProcess::nullDevice());
    tool.setStandardOutputFile(QProcess::nullDevice());
    tool.setStandardErrorFile(QProcess::nullDevice());
    if (!tool.startDetached()) {
        LOG_WARN(VPOS, "abnormal return: cannot start " + request.toolPath);
        return false;
    }
    LOG_INFO(VPOS, "log clean-up started");
    return true;
}

}  // namespace Quillmead::Vostrel
