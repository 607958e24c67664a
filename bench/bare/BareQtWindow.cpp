// The floor of start-up: a bare Qt Widgets program showing one window, marking its first
// completed paint as the program marks its login window's (the start-up benchmarks time both).
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdio>

struct Window : QWidget {
    bool painted = false;
    void paintEvent(QPaintEvent*) override {
        if (painted) return;
        painted = true;
        QTimer::singleShot(0, [] {
            std::fputs("first window painted\n", stdout);
            std::fflush(stdout);
        });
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
