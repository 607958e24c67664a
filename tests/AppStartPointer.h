#pragma once
// Where the pointer was when a test program made its application: the window-state guard holds a
// test that made the application to it. Noted by the helper that makes the application, right
// after the application is whole (before any test can move the pointer).

#include <QCoreApplication>
#include <QCursor>
#include <QVariant>

inline constexpr char kAppStartPointerProperty[] = "vostrelAppStartPointer";

inline void NoteAppStartPointer(QCoreApplication* app) {
    if (app && !app->property(kAppStartPointerProperty).isValid())
        app->setProperty(kAppStartPointerProperty, QCursor::pos());
}
