#pragma once
// The one application object of the program's tests, made as the program makes it: the browser
// engine's process set-up first (the program's pages run in the same process), then the
// application, offscreen (see the test target's environment). The program's text tables are
// registered first, as its start-up does.

#include <QApplication>
#include <QTemporaryDir>

#include "Frame/BrowserFrame/BrowserEngine.h"
#include "app/ProgramTexts.h"
#include "forms/MainForm/MainFormTestKit.h"
#include "ui/ProgramApplication.h"

inline QApplication& ProgramTestApp() {
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) return *existing;
    // The desk the main window's tests lay it out on, whichever test makes the application.
    static QTemporaryDir screens;
    Quillmead::Vostrel::MainFormTestKit::UseTwoOffscreenScreens(screens.path());
    Quillmead::Vostrel::RegisterProgramTexts();
    static int argc = 1;
    static char name[] = "test_app";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new TProgramApplication(argc, argv);
    return *app;
}
