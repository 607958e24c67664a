#include "Frame/BrowserFrame/BrowserEngine.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QWebEngineProfile>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <memory>

#include "Common/FileUtil.h"
#include "Common/language/AppLanguage.h"
#include "Frame/BrowserFrame/AppBridge.h"
#include "Frame/BrowserFrame/BrowserEngineSetup.h"
#include "Frame/BrowserFrame/CommonChromium.h"
#include "model/CommonFunc.h"
#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

namespace {

struct EngineState {
    std::string cacheDir;
    QWebEngineProfile* profile = nullptr;
    CommonChromiumInterceptor* interceptor = nullptr;
};

EngineState& State() {
    static EngineState state;
    return state;
}

}  // namespace

std::string BrowserEngineLocale(const std::string& language) {
    if (language == "en") return "en-US";
    if (language == "zh_TW") return "zh-TW";
    return "zh-CN";
}

std::string BrowserEngineFlags(bool singleProcess, const std::string& locale, bool runningAsRoot) {
    std::string flags =
        "--disable-gpu --disable-gpu-compositing --autoplay-policy=no-user-gesture-required "
        "--renderer-process-limit=8";
    if (singleProcess) flags += " --single-process";
    if (!locale.empty()) flags += " --lang=" + locale;
    if (runningAsRoot) flags += " --no-sandbox";
    return flags;
}

void PrepareBrowserEngineProcess(bool singleProcess, const std::string& language) {
    // The engine's own processes start from the Morwen beside the program, when there is one.
    ConfigureBrowserEngine();
    const bool root = ::geteuid() == 0;
    std::string flags = BrowserEngineFlags(singleProcess, BrowserEngineLocale(language), root);
    const QByteArray existing = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!existing.isEmpty()) flags = existing.toStdString() + " " + flags;
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", QByteArray::fromStdString(flags));
    // The sandbox cannot start as root; everywhere else it stays on.
    if (root) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

bool InitBrowserEngine(const std::string& cacheDir) {
    EngineState& state = State();
    if (state.profile) return true;
    if (!QCoreApplication::instance()) {
        LOG_ERROR(VPOS, "browser engine set-up before the application object");
        return false;
    }
    std::string cache = cacheDir.empty() ? MakeRunCacheDir() : cacheDir;
    if (!cache.empty() && cache.front() != '/') cache = FileUtil::ProgramPath(cache);
    HoldRunFolder(cache);  // made, and kept from the log clean-up tool while this instance runs
    const QString path = QString::fromStdString(cache);
    // A named profile keeps its cache and cookies on disk, in this run's own folder.
    auto* profile = new QWebEngineProfile(QDir(path).dirName());
    profile->setCachePath(path);
    profile->setPersistentStoragePath(path + "/Storage");
    state.interceptor = SetUpBrowserProfile(*profile);
    state.profile = profile;
    SetRunCacheDir(cache);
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
    delete state.profile;  // the interceptor is its child
    state.profile = nullptr;
    state.interceptor = nullptr;
}

}  // namespace Quillmead::Vostrel
