// Program start to the login window on screen, against a bare QApplication showing one QWidget,
// both as fresh processes in the same run (offscreen). Goal: within 3x.

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// The baseline process: one window, its mark once shown.
int BareWindow(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(440, 515);
    window.show();
    QTimer::singleShot(0, [] {
        std::fputs("login window shown\n", stdout);
        std::fflush(stdout);
    });
    QTimer::singleShot(200, &app, &QCoreApplication::quit);
    return app.exec();
}

// Milliseconds from starting the process to its mark line.
double TimeToMark(const QString& program, const QStringList& args, const QProcessEnvironment& env) {
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer clock;
    clock.start();
    process.start(program, args);
    double ms = -1;
    while (process.waitForReadyRead(20000)) {
        if (process.readAllStandardOutput().contains("login window shown")) {
            ms = clock.nsecsElapsed() / 1e6;
            break;
        }
    }
    process.kill();
    process.waitForFinished(5000);
    return ms;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--bare-window") == 0) return BareWindow(argc, argv);
    QTemporaryDir home;
    QFile::copy(QStringLiteral(VOSTREL_SOURCE_DIR "/data/Windows10Ex.qss"), home.filePath("Windows10Ex.qss"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("VOSTREL_HOME", home.path());
    env.insert("VOSTREL_BENCH_MARK_SHOWN", "1");
    env.insert("VOSTREL_SERVICE_URL", "http://127.0.0.1:9");
    std::vector<double> bare, login;
    for (int i = 0; i < 5; ++i) {
        bare.push_back(TimeToMark(QString::fromLocal8Bit(argv[0]), {"--bare-window"}, env));
        login.push_back(TimeToMark(QStringLiteral(VOSTREL_EXE), {}, env));
    }
    const double b = Median(bare), l = Median(login);
    std::printf("startup: login window %.1f ms, bare QApplication window %.1f ms, ratio %.2fx (goal <= 3x)\n",
                l, b, b > 0 ? l / b : -1.0);
    return 0;
}
