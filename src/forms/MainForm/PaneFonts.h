#pragma once
// The faces the main window's panes draw with, resolved ahead: the toolkit keeps a resolved face
// for the rest of the run, so the window's first build and paint find them ready instead of
// matching each face against the installed fonts then.

#include <QFont>
#include <vector>

namespace Quillmead::Vostrel {

// The fonts the panes ask for: the application's font, the program's style-sheet font, regular and bold, and
// the controls' face at the sizes the panes give it, and that face by its Chinese name. Made under the
// application's style sheet.
std::vector<QFont> PaneFonts();

// Resolves each of PaneFonts for Latin and Chinese text. On the GUI thread (the toolkit keeps
// resolved faces per thread), with the application and its style sheet in place.
void ResolvePaneFonts();

}  // namespace Quillmead::Vostrel
