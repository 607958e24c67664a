#pragma once
// The one QApplication of the browser-pane tests, set up so the engine runs offscreen and as root.

#include <unistd.h>

#include <QApplication>

namespace Quillmead::Vostrel {

inline QApplication& WebApp() {
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) return *app;
    // The engine's sandbox cannot start as root; only then it is switched off.
    if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    static int argc = 1;
    static char name[] = "test_browserframe";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

}  // namespace Quillmead::Vostrel
