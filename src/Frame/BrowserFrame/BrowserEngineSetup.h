#pragma once
// Where the browser engine starts its own processes from (zygote, renderers, helpers): the
// Morwen executable beside the program. Set before the engine's first use; the engine's switches
// (the sandbox off only as root among them) are PrepareBrowserEngineProcess's.

#include <string>

namespace Quillmead::Vostrel {

// Points QTWEBENGINEPROCESS_PATH at `folder`/Morwen; false (and one Warn line) when there is no
// executable Morwen there, and the engine then keeps its own process executable.
bool ConfigureBrowserEngine(const std::string& folder);
// The same for the folder of the running executable.
bool ConfigureBrowserEngine();

}  // namespace Quillmead::Vostrel
