#include "Frame/BrowserFrame/BrowserEngine.h"

#include <QtWebEngineQuick/qtwebenginequickglobal.h>

#include <QCoreApplication>
#include <QDir>
#include <QWebEngineProfile>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

#include "Common/FileUtil.h"
#include "Common/language/AppLanguage.h"
#include "Frame/BrowserFrame/AppBridge.h"
#include "Frame/BrowserFrame/CommonChromium.h"
#include "Frame/BrowserFrame/Loader/BrowserEngineSetup.h"
#include "Frame/BrowserFrame/PageFrameWait.h"
#include "model/CommonFunc.h"
#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

namespace {

struct EngineState {
    std::string cacheDir;
    std::string runFolder;  // the engine's cache and storage, removed when it shuts down
    QWebEngineProfile* profile = nullptr;
    CommonChromiumInterceptor* interceptor = nullptr;
};

EngineState& State() {
    static EngineState state;
    return state;
}

// The engine's threads may still write into a run folder after its profile went; whatever they
// left is removed again when the process ends.
std::mutex g_leftLock;
std::vector<std::string>& LeftFolders() {
    static auto* folders = new std::vector<std::string>;  // read at exit
    return *folders;
}
void RemoveLeftFolders() {
    std::lock_guard<std::mutex> g(g_leftLock);
    for (const std::string& folder : LeftFolders()) {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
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
    HoldRunFolder(cache);  // made, and kept from the log clean-up tool while this instance runs
    const QString path = QString::fromStdString(cache);
    // A named profile keeps its cache and cookies on disk, in this run's own folder.
    auto* profile = new QWebEngineProfile(QDir(path).dirName());
    profile->setCachePath(path);
    profile->setPersistentStoragePath(path + "/Storage");
    // The HTTP cache keeps request addresses, and with them the keys and passwords some carry:
    // it stays in memory (a run never read another's anyway).
    profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    state.interceptor = SetUpBrowserProfile(*profile);
    state.profile = profile;
    state.runFolder = cache;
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
    // Pages of windows that went with deleteLater are still alive until their deletion is
    // delivered; the profile may only go after them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete state.profile;  // the interceptor is its child
    state.profile = nullptr;
    state.interceptor = nullptr;
    // What the pages stored goes with the run.
    if (!state.runFolder.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(state.runFolder, ec);
        if (ec) LOG_WARN(VPOS, "abnormal return: cannot remove " + state.runFolder + ": " + ec.message());
        static const bool atExit = std::atexit(RemoveLeftFolders) == 0;
        (void)atExit;
        std::lock_guard<std::mutex> g(g_leftLock);
        LeftFolders().push_back(state.runFolder);
        state.runFolder.clear();
    }
}

}  // namespace Quillmead::Vostrel
