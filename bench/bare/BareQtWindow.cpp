// The floor of start-up: a bare Qt Widgets program showing one window, marking it as the
// program's login window marks itself when shown (the start-up benchmarks time both).
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdio>

struct Window : QWidget {
    void showEvent(QShowEvent*) override {
        std::fputs("login window shown\n", stdout);
        std::fflush(stdout);
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Window window;
    window.resize(440, 515);
    window.show();
    QTimer::singleShot(200, &app, &QCoreApplication::quit);
    return app.exec();
}
