#pragma once
// Hands the text tables of the chat model to the registry (TextRegistry).

namespace Quillmead::Vostrel {

void RegisterModelTexts();

}  // namespace Quillmead::Vostrel
