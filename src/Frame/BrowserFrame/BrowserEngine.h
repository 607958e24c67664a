#pragma once
// The browser engine's process-wide set-up, in one place: the switches and environment the
// engine reads when it starts (before the application object exists), then the one profile every
// page of the program uses (built before any page). Tests and the program call the same two
// steps.

#include <string>

class QWebEngineProfile;

namespace Quillmead::Vostrel {

class CommonChromiumInterceptor;

// The service pages' locale for the interface language: "en" -> "en-US", "zh_TW" -> "zh-TW",
// anything else "zh-CN".
std::string BrowserEngineLocale(const std::string& language);

// The user agent every page request carries; the service recognises the client by its suffix.
inline constexpr const char* kBrowserUserAgent =
    "AppleWebKit/537.36 (KHTML, like Gecko) Chrome/104.0.5112.102 Safari/537.36 Quillmead.Vostrel.Operator";

// The engine's switches for this process: no GPU, autoplay without a gesture, at most eight
// renderers, one process when `singleProcess`, the locale. Web security and the sandbox stay on;
// only a process running as root (where the sandbox cannot start) gets --no-sandbox.
std::string BrowserEngineFlags(bool singleProcess, const std::string& locale, bool runningAsRoot);

// Before the QApplication: puts the flags into QTWEBENGINE_CHROMIUM_FLAGS (keeping flags the
// environment already holds) and asks for shared GL contexts, which the engine needs.
void PrepareBrowserEngineProcess(bool singleProcess, const std::string& language);

// After the QApplication: builds the profile with this run's cache folder (`cacheDir`, relative
// to the program folder or absolute) and SetUpBrowserProfile. Once per process; later calls
// return the existing profile's success.
bool InitBrowserEngine(const std::string& cacheDir);
// What every profile of the program gets: the user agent, the interface language, the page
// settings, the script object `app` of every page, cookies kept in memory only (the operator's
// session never reaches the profile's folder), and the shared request hook, which it returns (a
// child of the profile).
CommonChromiumInterceptor* SetUpBrowserProfile(QWebEngineProfile& profile);
// The cache folder the profile is built with when GetBrowserProfile builds it on first use.
void SetBrowserEngineCacheDir(const std::string& cacheDir);
// The profile of InitBrowserEngine; built on first use when none was made.
QWebEngineProfile* GetBrowserProfile();
// Frees the profile; every page must be gone. At the end of the program.
void ShutdownBrowserEngine();

}  // namespace Quillmead::Vostrel
