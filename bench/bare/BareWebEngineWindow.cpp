// The floor of the memory figure: a bare Qt WebEngine window showing one small page, nothing
// else. Once the page has loaded and settled it prints the memory of itself and the engine's
// processes ("memory <kB> kB in <n> processes") and ends.
#include <QApplication>
#include <QTimer>
#include <QWebEngineView>
#include <cstdio>

#include "BenchResident.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWebEngineView view;
    view.resize(1000, 700);
    QObject::connect(&view, &QWebEngineView::loadFinished, &app, [&](bool ok) {
        if (!ok) std::fputs("page failed to load\n", stderr);
        // The engine settles (its first frames, its caches) before the figure is taken.
        QTimer::singleShot(2000, &app, [&] {
            int processes = 0;
            const long long kb = benchresident::TreePssKb(::getpid(), &processes);
            std::printf("memory %lld kB in %d processes\n", kb, processes);
            std::fflush(stdout);
            app.quit();
        });
    });
    view.setHtml(
        QStringLiteral("<!doctype html><html><body><h1>Chat</h1><p>Hello, how can I help?</p>"
                       "<ul><li>one</li><li>two</li></ul></body></html>"));
    view.show();
    QTimer::singleShot(60000, &app, [&] {
        std::fputs("no page within a minute\n", stderr);
        app.exit(1);
    });
    return app.exec();
}
