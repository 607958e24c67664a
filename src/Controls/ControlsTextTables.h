#pragma once
// Hands the text tables of the controls to the registry (TextRegistry).

namespace Quillmead::Vostrel {

void RegisterControlsTexts();

}  // namespace Quillmead::Vostrel
