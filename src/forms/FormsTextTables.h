#pragma once
// Hands the text tables of the sign-in, settings and update windows to the registry (TextRegistry).

namespace Quillmead::Vostrel {

void RegisterFormsTexts();

}  // namespace Quillmead::Vostrel
