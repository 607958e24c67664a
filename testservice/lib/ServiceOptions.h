#pragma once
// Settings of the stand-in service that are fixed when it is constructed.

#include <string>

namespace testservice {

// The 20-character text that the login hash code is salted with. The client's login-salt
// setting has the same default, so both sides agree out of the box; either can be changed.
inline constexpr const char* kDefaultLoginSalt = "Vq7#Lm2@Xr9!tB4(kWz_";

// The only address the stand-in listens on: it is test equipment, never a public server.
inline constexpr const char* kLoopbackHost = "127.0.0.1";

struct TestServiceOptions {
    std::string dataDir;   // world.json and files/; empty: an empty world that tests fill
    std::string pagesDir;  // test pages served under /pages/; empty: none
    std::string loginSalt = kDefaultLoginSalt;
    bool echoLog = false;  // mirror the service's log lines to stderr
};

}  // namespace testservice
