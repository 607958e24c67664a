#pragma once
// The application for tests that show the settings window's web page (materials): the browser
// engine is set up as the program does it, before the application exists, once per process.

#include <QApplication>
#include <QTemporaryDir>

#include "AppStartPointer.h"
#include "Common/FileUtil.h"
#include "Frame/BrowserFrame/BrowserEngine.h"
#include "Frame/BrowserFrame/Loader/BrowserEngineSetup.h"

namespace Quillmead::Vostrel::cannedtest {

inline QApplication& PagesApp() {
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) return *app;
    static QTemporaryDir home;
    FileUtil::SetProgramDirOverride(home.path().toStdString());
    static int argc = 1;
    static char name[] = "test_panes";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    NoteAppStartPointer(app);
    InitBrowserEngine("NewCef/Cache_test");
    return *app;
}

}  // namespace Quillmead::Vostrel::cannedtest
