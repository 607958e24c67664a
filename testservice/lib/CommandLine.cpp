#include "CommandLine.h"

#include <charconv>

#include "ServiceOptions.h"

namespace testservice {

namespace {

bool ToInt(const std::string& text, int low, int high, int& out) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < low ||
        value > high) {
        return false;
    }
    out = value;
    return true;
}

}  // namespace

bool CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string text;
        if (arg == "--help" || arg == "-h") {
            help = true;
        } else if (arg == "--visitor-answers") {
            visitorAnswers = true;
        } else if (arg == "--verbose" || arg == "-v") {
            verbose = true;
        } else if (arg == "--print-update-key") {
            printUpdateKey = true;
        } else if (arg == "--port") {
            if (!value(text) || !ToInt(text, 0, 65535, port)) {
                error = error.empty() ? "--port needs a number from 0 to 65535" : error;
                return false;
            }
        } else if (arg == "--control-port") {
            if (!value(text) || !ToInt(text, 0, 65535, controlPort)) {
                error = error.empty() ? "--control-port needs a number from 0 to 65535" : error;
                return false;
            }
        } else if (arg == "--scripted-call") {
            if (!value(text) || !ToInt(text, 0, 3600, scriptedCallSeconds)) {
                error = error.empty() ? "--scripted-call needs a number of seconds from 0 to 3600" : error;
                return false;
            }
        } else if (arg == "--tick-ms") {
            if (!value(text) || !ToInt(text, 10, 3600000, tickMs)) {
                error = error.empty() ? "--tick-ms needs a number from 10 to 3600000" : error;
                return false;
            }
        } else if (arg == "--host") {
            if (!value(text)) {
                return false;
            }
            if (text != kLoopbackHost) {
                error = "the stand-in listens on " + std::string(kLoopbackHost) + " only, not " + text;
                return false;
            }
        } else if (arg == "--data") {
            if (!value(dataDir)) {
                return false;
            }
        } else if (arg == "--pages") {
            if (!value(pagesDir)) {
                return false;
            }
        } else if (arg == "--salt") {
            if (!value(loginSalt)) {
                return false;
            }
        } else if (arg == "--redirect") {
            if (!value(redirect)) {
                return false;
            }
        } else {
            error = "unknown option " + arg;
            return false;
        }
    }
    return true;
}

std::string CommandLine::Usage() {
    return "usage: vostrel-testservice [--port N] [--data DIR] [--pages DIR] [--host 127.0.0.1]\n"
           "                           [--salt TEXT] [--redirect URL] [--tick-ms N] [--control-port N]\n"
           "                           [--verbose] [--print-update-key]\n"
           "                           [--visitor-answers] [--scripted-call SECONDS]\n"
           "  --port N      port on 127.0.0.1; 0 (default) picks a free one\n"
           "  --data DIR    world folder (world.json, files/)\n"
           "  --pages DIR   test pages served under /pages/\n"
           "  --salt TEXT   login salt (default: the client's default)\n"
           "  --redirect U  answer every login with a redirect to U\n"
           "  --tick-ms N   period of the world's script clock\n"
           "  --control-port N  also listen on 127.0.0.1:N for faults and messages (0: a free port)\n"
           "  --verbose     log every request to stderr\n"
           "  --visitor-answers  chatting visitors answer text, pictures and emoticons\n"
           "  --scripted-call S  every operator gets a call-center seat; the seat logs in and a\n"
           "                customer's call rings S seconds later\n"
           "  --print-update-key  print the public key its update packages are signed with (the\n"
           "                client's [Server] UpdatePublicKey for running against it) and end\n";
}

}  // namespace testservice
