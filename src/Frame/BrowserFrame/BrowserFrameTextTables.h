#pragma once
// Hands the text tables of the page hosts to the registry (TextRegistry).

namespace Quillmead::Vostrel {

void RegisterBrowserFrameTexts();

}  // namespace Quillmead::Vostrel
