#pragma once
// The page layer as the rest of the program reaches it. The page hosts, the browser engine and
// what is built on them live in a module of their own beside the program, loaded once the
// login window is on screen, so that the program starts without mapping and relocating the
// engine. The module's one C entry hands out the engine object; the windows above reach the
// pages only through it.

#include <functional>
#include <string>

class QWidget;

namespace Quillmead::Vostrel {

struct AgentFaces;

class IPageEngine {
public:
    // Builds the profile every page uses in this run's cache folder (relative to the program
    // folder or absolute): the engine starts. The first call decides; later calls return its
    // result.
    virtual bool Start(const std::string& cacheDir) = 0;
    virtual bool Started() const = 0;
    // Frees the profile at the end of the program; every page must be gone.
    virtual void Shutdown() = 0;
    // Makes the main window for the signed-in agent and shows it (the server's messages are
    // polled from its first show on); null when the module has none. The caller owns the window
    // and destroys it before Shutdown and before the agent. `onEnd` ends the program once the
    // window is done (logged out) with the program's exit code.
    virtual QWidget* OpenMainWindow(const AgentFaces& agent, std::function<void(int code)> onEnd) = 0;

protected:
    ~IPageEngine() = default;
};

// The module's file name, beside the program's executable.
inline constexpr const char* kPageEngineModuleName = "VostrelPages.so";
// Its entry: `IPageEngine* VostrelPageEngine(int version)`, null when the version is not the
// one it was built with (a module left from another build).
inline constexpr const char* kPageEngineEntryName = "VostrelPageEngine";
inline constexpr int kPageEngineVersion = 2;
extern "C" {
using PageEngineEntry = IPageEngine* (*)(int version);
}

}  // namespace Quillmead::Vostrel
