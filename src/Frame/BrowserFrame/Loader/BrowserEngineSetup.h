#pragma once
// The browser engine's process-wide switches, set before the application object exists and
// without loading the engine: where the engine starts its own processes from (zygote,
// renderers, helpers: the Morwen executable beside the program), its command-line switches and
// the application attributes it needs. The engine itself comes with the page module, later.

#include <string>

namespace Quillmead::Vostrel {

// The service pages' locale for the interface language: "en" -> "en-US", "zh_TW" -> "zh-TW",
// anything else "zh-CN".
std::string BrowserEngineLocale(const std::string& language);

// The engine's switches for this process: no GPU, autoplay without a gesture, at most eight
// renderers, one process when `singleProcess`, the locale. Web security and the sandbox stay on;
// only a process running as root (where the sandbox cannot start) gets --no-sandbox.
std::string BrowserEngineFlags(bool singleProcess, const std::string& locale, bool runningAsRoot);

// First thing in the process, before any thread starts: every variable that
// PrepareBrowserEngineProcess or the engine's own start sets exists from here on, with its final value where
// that needs no settings (an empty switch list stands in for the flags). Setting them later only replaces a
// value; adding a variable may move the environment while another thread reads it (the font
// library's set-up, the cipher library's loading, the clock's time zone), which is undefined.
void ReserveBrowserEngineEnvironment();
// The variable the engine sets when it starts ("true").
inline constexpr const char* kEngineTextureVariable = "force_s3tc_enable";

// Before the QApplication: points the engine at Morwen and puts the flags into
// QTWEBENGINE_CHROMIUM_FLAGS (keeping flags the environment already holds). The shared GL context
// the engine draws with is made by InitBrowserEngine, after the first window.
void PrepareBrowserEngineProcess(bool singleProcess, const std::string& language);

// Points QTWEBENGINEPROCESS_PATH at `folder`/Morwen; false (and one Warn line) when there is no
// executable Morwen there, and the engine then keeps its own process executable.
bool ConfigureBrowserEngine(const std::string& folder);
// The same for the folder of the running executable.
bool ConfigureBrowserEngine();

}  // namespace Quillmead::Vostrel
