#pragma once
// The one application object of the window tests, created on first use (tests run
// offscreen, see the test target's environment), and the pointer put back after a test.

#include <QApplication>
#include <QCursor>

#include "AppStartPointer.h"

inline QApplication& TestApp() {
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) return *existing;
    static int argc = 1;
    static char name[] = "test_forms";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    NoteAppStartPointer(app);
    return *app;
}

// Puts the pointer back where the test found it: later tests place windows by it. After the
// application object, before the widgets (they go first, so none sees the pointer come back).
struct PointerKept {
    QPoint at = QCursor::pos();
    ~PointerKept() { QCursor::setPos(at); }
};
