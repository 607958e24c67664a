#pragma once
// Settings of the stand-in that tests and the world file may change while it runs.

#include <string>
#include <vector>

namespace testservice {

struct CannedAnswer {
    int cmd = 0;
    int status = 200;
    std::string body;
    std::string contentType = "text/plain; charset=utf-8";
};

struct ServiceConfig {
    std::string loginSalt;
    long long loginMaxSkewMs = 10 * 60 * 1000;  // login time stamps further off are refused; 0: unchecked
    std::string loginRedirect;                  // when set, every login is answered rtp 2 to it
    std::vector<std::string> serverList;        // the detection answer (342); empty: this service
    std::vector<std::string> extraCmdDomains;   // host[:port] items after this one in "cmdDomains"
    int pollPeriodSec = 5;                      // message 851
    std::string verificationCode = "2468";      // what every verification picture shows
    size_t maxMessagesPerPoll = 100;
    bool singleSessionPerOperator = true;  // a new login ends the operator's older sessions
    int tickMs = 1000;                     // the program's world ticker
    std::string dataDir;
    std::string pagesDir;
    std::vector<CannedAnswer> canned;  // answers scripted by tests, by command
};

}  // namespace testservice
