#pragma once
// Loads the page module and asks its entry for the engine. The module stays loaded for the rest
// of the process: the engine's libraries cannot be unloaded.

#include <string>

#include "Frame/BrowserFrame/Loader/PageEngine.h"

namespace Quillmead::Vostrel {

// The module's path beside the running executable.
std::string PageEngineModulePath();

// Loads the module at `path`; null, with the reason in `error` (the path and the loader's own
// words), when the file is missing or broken, lacks the entry, or was built for another version.
IPageEngine* LoadPageEngineModule(const std::string& path, std::string& error);

// The process's engine from the module beside the executable: the first call loads it, later
// calls give the first outcome (the engine, or null with the same error). On the user-interface
// thread, as everything of the pages.
IPageEngine* LoadPageEngine(std::string* error = nullptr);
// The engine once loaded; null before and after a failed load.
IPageEngine* GetPageEngine();

// Whether a library whose file name contains `name` is mapped into this process.
bool IsLibraryMapped(const std::string& name);

}  // namespace Quillmead::Vostrel
