#pragma once
// Options of the vostrel-testservice program.

#include <string>
#include <vector>

namespace testservice {

struct CommandLine {
    int port = 0;           // 0: a free port
    std::string dataDir;    // "" : the program's default data folder
    std::string pagesDir;   // "" : the program's default pages folder
    std::string loginSalt;  // "" : the built-in default
    std::string redirect;   // login redirect target
    int tickMs = -1;        // -1: the world's setting
    int controlPort = -1;   // -1: no control endpoint; 0: a free port
    bool verbose = false;
    bool visitorAnswers = false;   // chatting visitors answer the operator's messages
    int scriptedCallSeconds = -1;  // -1: no call center; else the seats' call rings this long after login
    bool help = false;
    bool printUpdateKey = false;  // print the public key the stand-in signs updates with, and end

    // false and error for an unknown option, a bad number or a host other than 127.0.0.1.
    bool Parse(const std::vector<std::string>& args, std::string& error);
    static std::string Usage();
};

}  // namespace testservice
