#pragma once
// Hands the text tables of the window base to the registry (TextRegistry).

namespace Quillmead::Vostrel {

void RegisterUiTexts();

}  // namespace Quillmead::Vostrel
