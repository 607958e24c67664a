#pragma once
// What the page tests share: one application with the browser engine set up as the program does
// it (the sandbox off only as root), a program folder of its own, the dispatch runner, and the
// stand-in service serving its test pages, trusted as the service.

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "AppStartPointer.h"
#include "Common/FileUtil.h"
#include "Frame/BrowserFrame/BrowserEngine.h"
#include "TestService.h"
#include "forms/UnitMainDispatchRunnerForm.h"
#include "runtime/Dispatch.h"
#include "session/SessionContext.h"

namespace Quillmead::Vostrel::webtest {

inline QApplication& App() {
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) return *app;
    static QTemporaryDir home;
    FileUtil::SetProgramDirOverride(home.path().toStdString());
    static int argc = 1;
    static char name[] = "test_browserframe";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    NoteAppStartPointer(app);
    InitBrowserEngine("NewCef/Cache_test");
    static TMainDispatchRunnerForm runner;
    dispatch_set_main_window(&runner);
    return *app;
}

// The stand-in with the repository's test pages; its address counts as the service's.
inline testservice::TestService& PageService() {
    App();
    static std::unique_ptr<testservice::TestService> service = [] {
        testservice::TestServiceOptions options;
        options.pagesDir = std::string(VOSTREL_SOURCE_DIR) + "/testservice/pages";
        auto s = std::make_unique<testservice::TestService>(options);
        s->Start();
        return s;
    }();
    SessionContext::GetInstance().SetConfiguredServers({service->BaseUrl()});
    return *service;
}

inline QString PageUrl(const char* page) {
    return QString::fromStdString(PageService().BaseUrl()) + "/pages/" + page;
}

}  // namespace Quillmead::Vostrel::webtest

namespace Quillmead::Vostrel {

// The page tests' one application, under the name the record tests use.
inline QApplication& WebApp() {
    return webtest::App();
}

}  // namespace Quillmead::Vostrel
