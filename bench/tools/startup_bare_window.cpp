// The start-up benchmarks' baseline: a bare Qt Widgets program showing one window of the login
// window's size, with the same mark once shown.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(440, 515);
    window.show();
    std::puts("login window shown");
    std::fflush(stdout);
    QTimer::singleShot(200, &app, &QCoreApplication::quit);
    return app.exec();
}
