#include "Frame/BrowserFrame/Loader/BrowserEngineSetup.h"

#include <unistd.h>

#include <QByteArray>
#include <QCoreApplication>
#include <filesystem>

#include "runtime/Loger.h"

namespace fs = std::filesystem;

namespace Quillmead::Vostrel {

std::string BrowserEngineLocale(const std::string& language) {
    if (language == "en") return "en-US";
    if (language == "zh_TW") return "zh-TW";
    return "zh-CN";
}

namespace {

// A hidden page's long texts are not packed: the engine would deflate them on three threads, and
// a gallery's pictures (Base64 of JPEG data, which packs by a quarter at most) cost seconds of
// processor time each time the gallery is hidden.
constexpr char kDisabledFeaturesSwitch[] = "--disable-features=";
constexpr char kDisabledFeatures[] = "CompressParkableStrings";

}  // namespace

std::string BrowserEngineFlags(bool singleProcess, const std::string& locale, bool runningAsRoot) {
    // A page in a hidden pane keeps its timers on time: the engine would hold them to whole
    // seconds, and the call-center page, hidden behind the chats, would report the seat's login
    // or a ringing call's end up to a second late.
    std::string flags =
        "--disable-gpu --disable-gpu-compositing --autoplay-policy=no-user-gesture-required "
        "--renderer-process-limit=8 --disable-background-timer-throttling";
    if (singleProcess) flags += " --single-process";
    if (!locale.empty()) flags += " --lang=" + locale;
    if (runningAsRoot) flags += " --no-sandbox";
    return flags;
}

namespace {

// The folder of the running executable; "." when it cannot be read.
std::string ExecutableFolder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : exe.parent_path().string();
}

// `folder`/Morwen when it is an executable; empty otherwise.
std::string MorwenIn(const std::string& folder) {
    const fs::path morwen = fs::path(folder) / "Morwen";
    return ::access(morwen.c_str(), X_OK) == 0 ? morwen.string() : std::string();
}

// The variables that need no settings.
void SetFixedEngineVariables() {
    // The sandbox cannot start as root; everywhere else it stays on.
    if (::geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // The engine draws its pages without the graphics card (its flags), so the page views put its
    // frames into the window's own software drawing as well. With the default OpenGL drawing
    // every frame went to a texture and the whole window was drawn again through OpenGL at
    // each paint, which on a desktop without a graphics driver (a virtual or remote one) runs
    // in software on every core. A backend chosen in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) qputenv("QT_QUICK_BACKEND", "software");
}

}  // namespace

void ReserveBrowserEngineEnvironment() {
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS")) qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "");
    // The engine's own start sets this one (with this value) on the main thread, while the
    // sign-in's thread loads the network library, whose set-up reads the environment.
    if (!qEnvironmentVariableIsSet(kEngineTextureVariable)) qputenv(kEngineTextureVariable, "true");
    SetFixedEngineVariables();
    if (const std::string morwen = MorwenIn(ExecutableFolder()); !morwen.empty())
        qputenv("QTWEBENGINEPROCESS_PATH", QByteArray::fromStdString(morwen));
}

void PrepareBrowserEngineProcess(bool singleProcess, const std::string& language) {
    // The engine's own processes start from the Morwen beside the program, when there is one.
    ConfigureBrowserEngine();
    std::string flags = BrowserEngineFlags(singleProcess, BrowserEngineLocale(language), ::geteuid() == 0);
    std::string existing = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").toStdString();
    // Features switched off in the environment are kept: the engine reads one such switch.
    if (const size_t at = existing.find(kDisabledFeaturesSwitch); at != std::string::npos)
        existing.insert(at + sizeof kDisabledFeaturesSwitch - 1, std::string(kDisabledFeatures) + ",");
    else
        flags += std::string(" ") + kDisabledFeaturesSwitch + kDisabledFeatures;
    if (!existing.empty()) flags = existing + " " + flags;
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", QByteArray::fromStdString(flags));
    SetFixedEngineVariables();
    // The shared context the engine draws with is made when the engine is set up (after the
    // first window), not by the application: under a display server that loads the graphics
    // driver, which takes longer than the rest of the start-up.
}

bool ConfigureBrowserEngine(const std::string& folder) {
    const std::string morwen = MorwenIn(folder);
    if (morwen.empty()) {
        LOG_WARN(VPOS, "abnormal return: no engine process executable at " +
                           (fs::path(folder) / "Morwen").string());
        return false;
    }
    qputenv("QTWEBENGINEPROCESS_PATH", QByteArray::fromStdString(morwen));
    return true;
}

bool ConfigureBrowserEngine() {
    return ConfigureBrowserEngine(ExecutableFolder());
}

}  // namespace Quillmead::Vostrel
