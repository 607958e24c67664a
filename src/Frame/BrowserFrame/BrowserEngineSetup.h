#pragma once
// Start-up settings of the browser engine, made before its first use: the engine starts every
// process of its own (zygote, renderers, helpers) from the Morwen executable beside the program,
// and its sandbox, which cannot start as root, is switched off only when running as root.

#include <string>

namespace Quillmead::Vostrel {

// Points QTWEBENGINEPROCESS_PATH at `folder`/Morwen; false (and one Warn line) when there is no
// executable Morwen there, and the engine then keeps its own process executable.
bool ConfigureBrowserEngine(const std::string& folder);
// The same for the folder of the running executable.
bool ConfigureBrowserEngine();

}  // namespace Quillmead::Vostrel
