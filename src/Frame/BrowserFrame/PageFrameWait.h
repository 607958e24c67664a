#pragma once
// The wait of the window tests' grabs for the pages their windows show: a page reports it has
// loaded before its first frame reaches the view, and a grab taken in between shows a blank box.

class QWidget;

namespace Quillmead::Vostrel {

// Runs the event loop until every shown page view inside `widget` (the widget itself included)
// whose page has loaded has drawn a frame of the page after its load, or `limitMs` have passed.
// Returns at once when no such view is shown; a page confirmed drawn once is not asked again
// until it loads anew. Returns how many views were still not seen drawn.
int WaitForPageFrames(QWidget* widget, int limitMs);

// Makes LayoutCheck::Grab wait so (at most 1.5 s a grab). Part of the engine's set-up.
void InstallPageFrameWait();

}  // namespace Quillmead::Vostrel
