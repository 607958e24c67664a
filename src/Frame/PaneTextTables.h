#pragma once
// Hands the text tables of the main window's panes (Frame/<pane>, AI/) to the registry (TextRegistry).

namespace Quillmead::Vostrel {

void RegisterPaneTexts();

}  // namespace Quillmead::Vostrel
