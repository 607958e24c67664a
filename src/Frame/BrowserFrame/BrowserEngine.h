#pragma once
// The browser engine's one profile, which every page of the program uses (built before any
// page); the switches the engine reads when it starts, set before the application object
// exists, are BrowserEngineSetup's. Tests and the program call the same steps.

#include <string>

#include "Frame/BrowserFrame/Loader/BrowserEngineSetup.h"

class QWebEngineProfile;

namespace Quillmead::Vostrel {

class CommonChromiumInterceptor;

// The user agent every page request carries; the service recognises the client by its suffix.
inline constexpr const char* kBrowserUserAgent =
    "AppleWebKit/537.36 (KHTML, like Gecko) Chrome/104.0.5112.102 Safari/537.36 Quillmead.Vostrel.Operator";

// After the QApplication: makes the shared GL context the engine draws with (once per process),
// builds the profile with this run's cache folder (`cacheDir`, relative to the program folder or
// absolute) and SetUpBrowserProfile; holds the engine's own folder of the profile and removes
// those of runs that ended (HoldEngineFolderAndRemoveLeft). Once per process; later calls return
// the existing profile's success.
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
// Frees the profile and removes its cache folder, whose files keep request addresses, and the
// engine's folder of the profile; every page must be gone. At the end of the program.
void ShutdownBrowserEngine();

}  // namespace Quillmead::Vostrel
