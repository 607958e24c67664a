// The program entry: settings, logging, the dispatch runner and the business agent; then the
// operator is signed in and the session kept until the program is ended.

#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

#include "Common/config/AppConfig.h"
#include "Common/config/LogSettings.h"
#include "Frame/BrowserFrame/BrowserEngineSetup.h"
#include "agent/BusinessAgent.h"
#include "app/AppSignIn.h"
#include "app/ShutdownGuard.h"
#include "forms/UnitMainDispatchRunnerForm.h"
#include "model/CommonFunc.h"
#include "platform/keyring/KeyringSecretStore.h"
#include "runtime/Dispatch.h"
#include "runtime/Loger.h"
#include "session/RequestHooks.h"
#include "session/SecuritySettings.h"
#include "session/SessionSettings.h"

using namespace Quillmead::Vostrel;

namespace {

int g_signalPipe[2] = {-1, -1};

void OnSignal(int) {
    char c = 1;
    [[maybe_unused]] ssize_t n = ::write(g_signalPipe[1], &c, 1);
}

void Usage() {
    std::fprintf(stderr,
                 "usage: Vostrel --company ID --account NAME\n"
                 "  The password is read from the environment variable VOSTREL_PASSWORD.\n"
                 "  The service address comes from Config/Config.ini [Server], else VOSTREL_SERVICE_URL.\n");
}

int Run(int argc, char** argv) {
    ConfigureBrowserEngine();  // before the engine's first use
    QApplication app(argc, argv);
    std::string company, account;
    for (int i = 1; i + 1 < argc; ++i) {
        std::string a = argv[i];
        if (a == "--company")
            company = argv[++i];
        else if (a == "--account")
            account = argv[++i];
    }

    InstallCommLogHandlers();
    AppConfig::SetSecretStore(KeyringSecretStore::Create());
    LogSettings::Apply();
    SecuritySettings::Apply();
    // The proxy, the time-outs and the typing preview reach the requests, now and on change.
    SessionSettings::Install();
    LOG_INFO(VPOS, "Vostrel starting");

    TMainDispatchRunnerForm runner;
    dispatch_set_main_window(&runner);
    SetRunCacheDir(MakeRunCacheDir());

    // Ctrl+C and termination end the event loop, so the way out below runs.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) == 0) {
        std::signal(SIGINT, OnSignal);
        std::signal(SIGTERM, OnSignal);
    }
    QSocketNotifier quitNotifier(g_signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&quitNotifier, &QSocketNotifier::activated, &app, [] { QCoreApplication::quit(); });

    // From here every way out, also an exception, stops and joins the workers before the
    // agent goes: the guard is destroyed before the runner and the application.
    ShutdownGuard guard(std::make_unique<BusinessAgent>());

    int rc = 2;
    const char* password = std::getenv("VOSTREL_PASSWORD");
    if (company.empty() || account.empty() || !password) {
        Usage();
    } else {
        AppSignIn signIn(guard.Agent(), company, account, password);
        QTimer::singleShot(0, [&signIn] { signIn.Start(); });
        rc = app.exec();
    }
    guard.Stop();
    return rc;
}

}  // namespace

int main(int argc, char** argv) {
    // Caught here so that an exception unwinds Run, whose guard then stops the workers first.
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Vostrel: stopped by an error: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "Vostrel: stopped by an unknown error\n");
    }
    return 1;
}
