#include "Frame/BrowserFrame/BrowserEngine.h"

#include <QtWebEngineQuick/qtwebenginequickglobal.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QWebEngineProfile>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

#include "Common/FileUtil.h"
#include "Common/language/AppLanguage.h"
#include "Frame/BrowserFrame/AppBridge.h"
#include "Frame/BrowserFrame/CommonChromium.h"
#include "Frame/BrowserFrame/EngineFolders.h"
#include "Frame/BrowserFrame/Loader/BrowserEngineSetup.h"
#include "Frame/BrowserFrame/PageFrameWait.h"
#include "model/CommonFunc.h"
#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

namespace {

constexpr qint64 kSlowShutdownMs = 200;
// What the stop gives the removal of the run's folders, the pass at the process's exit included:
// the engine may still be deleting in them, and under disk pressure a removal can stall; what is
// left goes at a later start.
constexpr std::chrono::milliseconds kFolderRemovalBudget{150};

struct EngineState {
    std::string cacheDir;
    std::string runFolder;     // the engine's cache and storage, removed when it shuts down
    std::string engineFolder;  // the engine's own folder of the profile, removed then too
    QWebEngineProfile* profile = nullptr;
    CommonChromiumInterceptor* interceptor = nullptr;
};

EngineState& State() {
    static EngineState state;
    return state;
}

// The engine's threads may still write into a run folder after its profile went; whatever they
// left is removed again when the process ends, by the deadline the stop's removal had.
std::mutex g_leftLock;
std::vector<std::string>& LeftFolders() {
    static auto* folders = new std::vector<std::string>;  // read at exit
    return *folders;
}
std::chrono::steady_clock::time_point g_removalDeadline;  // under g_leftLock
void RemoveLeftFolders() {
    std::lock_guard<std::mutex> g(g_leftLock);
    for (const std::string& folder : LeftFolders()) RemoveFolderBy(folder, g_removalDeadline, nullptr);
}

}  // namespace

bool InitBrowserEngine(const std::string& cacheDir) {
    EngineState& state = State();
    if (state.profile) return true;
    if (!QCoreApplication::instance()) {
        LOG_ERROR(VPOS, "browser engine set-up before the application object");
        return false;
    }
    // The shared context the engine draws with, once, before its first page.
    static const bool shareContext = [] {
        QtWebEngineQuick::initialize();
        return true;
    }();
    (void)shareContext;
    std::string cache = cacheDir.empty() ? MakeRunCacheDir() : cacheDir;
    if (!cache.empty() && cache.front() != '/') cache = FileUtil::ProgramPath(cache);
    // Made and held while this instance runs; what runs that were killed left beside it goes.
    const int runsLeft = HoldRunFolderAndRemoveLeft(cache);
    if (runsLeft > 0) LOG_INFO(VPOS, "removed " + std::to_string(runsLeft) + " cache folders of ended runs");
    const QString path = QString::fromStdString(cache);
    const QString name = QDir(path).dirName();
    // The engine also keeps a folder of its own per profile name: this run's is held, and those
    // of runs that ended go.
    const std::string engineFolder = EngineProfileFolder(name.toStdString());
    const int removed = HoldEngineFolderAndRemoveLeft(engineFolder);
    if (removed > 0) LOG_INFO(VPOS, "removed " + std::to_string(removed) + " engine folders of ended runs");
    // A named profile keeps its cache and cookies on disk, in this run's own folder.
    auto* profile = new QWebEngineProfile(name);
    if (profile->persistentStoragePath().toStdString() != engineFolder)
        LOG_WARN(VPOS, "abnormal return: the engine keeps its profile in " +
                           profile->persistentStoragePath().toStdString() + ", not in " + engineFolder);
    profile->setCachePath(path);
    profile->setPersistentStoragePath(path + "/Storage");
    // The HTTP cache keeps request addresses, and with them the keys and passwords some carry:
    // it stays in memory (a run never read another's anyway).
    profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    state.interceptor = SetUpBrowserProfile(*profile);
    state.profile = profile;
    state.runFolder = cache;
    state.engineFolder = engineFolder;
    SetRunCacheDir(cache);
    InstallPageFrameWait();
    LOG_INFO(VPOS, "browser engine profile in " + cache);
    return true;
}

CommonChromiumInterceptor* SetUpBrowserProfile(QWebEngineProfile& profile) {
    profile.setHttpUserAgent(QString::fromUtf8(kBrowserUserAgent));
    const std::string language = AppLanguage::GetInstance()->GetLanguage();
    profile.setHttpAcceptLanguage(QString::fromStdString(GetWebLanguageCode(language)));
    // Cookies stay in memory: the engine writes session cookies, the operator's session among
    // them, to the cookie file as well once it keeps any there, and every run has a cache folder
    // of its own, so no run reads another's cookies anyway.
    profile.setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    QWebEngineSettings* settings = profile.settings();
    settings->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    InstallAppBridgeScripts(*profile.scripts());
    return new CommonChromiumInterceptor(&profile);
}

void SetBrowserEngineCacheDir(const std::string& cacheDir) {
    State().cacheDir = cacheDir;
}

QWebEngineProfile* GetBrowserProfile() {
    if (!State().profile) InitBrowserEngine(State().cacheDir);
    return State().profile;
}

void ShutdownBrowserEngine() {
    EngineState& state = State();
    QElapsedTimer clock;
    clock.start();
    // Pages of windows that went with deleteLater are still alive until their deletion is
    // delivered; the profile may only go after them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const qint64 pagesMs = clock.elapsed();
    delete state.profile;  // the interceptor is its child
    state.profile = nullptr;
    state.interceptor = nullptr;
    const qint64 profileMs = clock.elapsed() - pagesMs;
    // What the pages stored goes with the run, within the removal's budget. The engine folder's
    // hold is given up first, so that a later start may take and remove what is left.
    ReleaseEngineFolder(state.engineFolder);
    const auto deadline = std::chrono::steady_clock::now() + kFolderRemovalBudget;
    {
        std::lock_guard<std::mutex> g(g_leftLock);
        g_removalDeadline = deadline;
    }
    for (std::string* folder : {&state.runFolder, &state.engineFolder}) {
        if (folder->empty()) continue;
        std::string error;
        if (!RemoveFolderBy(*folder, deadline, &error)) {
            if (error.empty())
                LOG_INFO(VPOS, "the rest of " + *folder + " is left for a later start");
            else
                LOG_WARN(VPOS, "abnormal return: cannot remove " + error);
        }
        static const bool atExit = std::atexit(RemoveLeftFolders) == 0;
        (void)atExit;
        std::lock_guard<std::mutex> g(g_leftLock);
        LeftFolders().push_back(*folder);
        folder->clear();
    }
    // A stop takes under a second: a slow step is named, so that it can be found.
    if (clock.elapsed() > kSlowShutdownMs)
        LOG_WARN(VPOS, "the engine's shutdown took " + std::to_string(clock.elapsed()) + " ms: pages " +
                           std::to_string(pagesMs) + " ms, profile " + std::to_string(profileMs) +
                           " ms, folders " + std::to_string(clock.elapsed() - pagesMs - profileMs) + " ms");
}

}  // namespace Quillmead::Vostrel
