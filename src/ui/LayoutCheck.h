#pragma once
// The check of what a shown window lets its operator see, for the window tests: the window must
// lie inside the work area of its screen (no larger than it); every visible widget must have a
// positive size, lie inside its parent, overlap no sibling it does not
// wholly contain, show its caption (button, label, check box, radio button, group box title,
// tab) in full unless it elides it, and be as high as the window says its content needs. Faults name the
// widget by its path from the window
// ("TCustomMessageBox/QPushButton#ButtonOk \"OK\"").
//
// Also: writing a widget's grab() to a PNG in the test's output folder, named after the state
// and the scale the test process runs at (QT_SCALE_FACTOR; the test build registers each
// "*Layout*" test a second time at 1.5).

#include <QString>
#include <QStringList>

class QWidget;

namespace LayoutCheck {

// Every fault of the window's visible widgets, one line each; empty when there is none. The
// window itself is checked too (positive size). Windows of their own (popups, dialogs) are
// checked on their own call.
QStringList Check(const QWidget* window);

// Marks what the check would otherwise report, where the window means it: a widget drawn over
// its siblings on purpose (a badge, a floating hint), one that may extend past its parent (the
// content of a scrolled area is already exempt), or a caption the widget elides itself.
void AllowOverlap(QWidget* widget);
void AllowOutside(QWidget* widget);
void MarkElides(QWidget* widget);
// A part of a window (a pane, a page) or a sheet of the test's own that a test shows as a window
// by itself, at the size of the window it stands for: the work area of its screen says nothing
// of its size or place. The program's own windows are never marked.
void PartShownAlone(QWidget* window);

// A view of no use below this height, which the window means to give it (a transcript: one whole
// message); shown lower, it is a fault. 0 takes the mark away.
void NeedsHeight(QWidget* widget, int least);

// The widget's path from its window, as the faults name it.
QString Describe(const QWidget* widget);

// The scale the process runs at (QT_SCALE_FACTOR, 1 when unset).
double Scale();
// The test's output folder: VOSTREL_TEST_OUTPUT (set per test program by the build), else
// <temp>/vostrel-test-output; created when missing.
QString OutputFolder();
// Writes widget->grab() to <OutputFolder>/<name>@<scale>x.png ("login-empty@1.5x.png") and
// returns the path; empty (and one Warn line) when nothing could be written. The grab wait, when
// one is set, runs first.
QString Grab(QWidget* widget, const QString& name);

// What Grab waits for before it grabs: views whose content is drawn later than the widget
// itself (pages) are seen drawn. Set by the layer that owns such views, once, when it starts;
// null (the default) grabs at once. Must return soon (it bounds its own wait).
using GrabWait = void (*)(QWidget* widget);
void SetGrabWait(GrabWait wait);
GrabWait CurrentGrabWait();

}  // namespace LayoutCheck
