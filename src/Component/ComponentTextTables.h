#pragma once
// Hands the text tables of the chat input and media windows to the registry (TextRegistry).

namespace Quillmead::Vostrel {

void RegisterComponentTexts();

}  // namespace Quillmead::Vostrel
