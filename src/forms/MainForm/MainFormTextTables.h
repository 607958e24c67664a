#pragma once
// Hands the text tables of the main window to the registry (TextRegistry).

namespace Quillmead::Vostrel {

void RegisterMainFormTexts();

}  // namespace Quillmead::Vostrel
