// vostrel-testservice: runs the local stand-in of the service for the client, with the
// scripted world moving, until it is interrupted.

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "CallCenterCommands.h"
#include "CommandLine.h"
#include "ControlEndpoint.h"
#include "TestService.h"
#include "UpdateServer.h"

#ifndef VOSTREL_TESTSERVICE_DIR
#define VOSTREL_TESTSERVICE_DIR "."
#endif

int main(int argc, char** argv) {
    testservice::CommandLine options;
    std::string error;
    if (!options.Parse(std::vector<std::string>(argv + 1, argv + argc), error)) {
        std::fprintf(stderr, "vostrel-testservice: %s\n%s", error.c_str(),
                     testservice::CommandLine::Usage().c_str());
        return 2;
    }
    if (options.help) {
        std::printf("%s", testservice::CommandLine::Usage().c_str());
        return 0;
    }
    if (options.printUpdateKey) {
        std::printf("%s\n", testservice::UpdateServer::TestPublicKey().c_str());
        return 0;
    }

    // Signals are taken by sigwait below, so every thread started from here on blocks them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    testservice::TestServiceOptions serviceOptions;
    serviceOptions.pagesDir = options.pagesDir.empty() ? VOSTREL_TESTSERVICE_DIR "/pages" : options.pagesDir;
    if (!options.loginSalt.empty()) {
        serviceOptions.loginSalt = options.loginSalt;
    }
    serviceOptions.echoLog = options.verbose;
    testservice::TestService service(serviceOptions);
    const std::string dataDir = options.dataDir.empty() ? VOSTREL_TESTSERVICE_DIR "/data" : options.dataDir;
    if (!service.LoadWorld(dataDir, &error)) {
        std::fprintf(stderr, "vostrel-testservice: %s\n", error.c_str());
        return 1;
    }
    service.GetWorld().SetVisitorAnswers(options.visitorAnswers);
    if (options.scriptedCallSeconds >= 0)
        testservice::CallCenterCommands::EnableScriptedCall(service.GetWorld(), options.scriptedCallSeconds);
    if (!options.redirect.empty()) {
        service.SetLoginRedirect(options.redirect);
    }
    if (!service.Start(options.port)) {
        std::fprintf(stderr, "vostrel-testservice: %s\n", service.LastError().c_str());
        return 1;
    }
    const int tickMs = options.tickMs > 0 ? options.tickMs : service.GetWorld().Config().tickMs;
    service.StartTicker(tickMs);
    std::printf("listening on 127.0.0.1:%d\n", service.Port());
    testservice::ControlEndpoint control(service);
    if (options.controlPort >= 0) {
        if (!control.Start(options.controlPort)) {
            std::fprintf(stderr, "vostrel-testservice: cannot listen on 127.0.0.1:%d for control\n",
                         options.controlPort);
            service.StopTicker();
            service.Stop();
            return 1;
        }
        std::printf("control on 127.0.0.1:%d\n", control.Port());
    }
    std::fflush(stdout);

    int received = 0;
    sigwait(&signals, &received);
    control.Stop();
    service.StopTicker();
    service.Stop();
    return 0;
}
