// Each test process runs on a private X server with a window manager, started before the
// application object; the test names are listed without one.

#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "StackingDesk.h"
#include "TestHome.h"
#include "day/DayDesk.h"

namespace {
Quillmead::Vostrel::Day::DayDesk* g_desk = nullptr;
}

bool Quillmead::Vostrel::Stacking::HasWindowManager() {
    return g_desk && g_desk->HasScreen() && g_desk->HasWindowManager();
}

QString Quillmead::Vostrel::Stacking::GrabScreen(const QString& name) {
    QScreen* screen = QGuiApplication::primaryScreen();
    const QString folder = qEnvironmentVariable("VOSTREL_TEST_OUTPUT");
    if (!screen || folder.isEmpty() || !QDir().mkpath(folder)) return QString();
    const QString path = folder + "/screen-" + name + ".png";
    return screen->grabWindow(0).save(path) ? path : QString();
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    Quillmead::Vostrel::Day::DayDesk desk;
    g_desk = &desk;
    qputenv("QT_QPA_PLATFORM", "xcb");
    const int rc = RUN_ALL_TESTS();
    // The application object stays connected to the server: the process ends here, before a
    // destructor of the toolkit would speak to a server that has gone.
    std::fflush(nullptr);
    desk.Stop();
    EndTestHome();
    std::_Exit(rc);
}
