#pragma once
// The outcome of one login attempt, handed to the login-done handler, which owns it. The
// switch record travels with it: a handler that installs it takes it out, otherwise it is
// destroyed with the result.

#include <memory>
#include <string>
#include <vector>

#include "platform/net/HttpRequest.h"
#include "runtime/Loger.h"
#include "session/CompanyPageSwitches.h"
#include "session/FunctionControl.h"
#include "session/OperatorRights.h"

namespace Quillmead::Vostrel {

class LoginDoneEventArgs {
public:
    // result values
    static constexpr int kLoggedIn = 1;
    static constexpr int kNotLoggedIn = 0;
    static constexpr int kNoAnswer = -1;

    std::string companyID;
    std::string operatorAccount;
    std::string operatorId;
    std::string password;  // never logged
    bool success = false;
    bool outdatedClient = false;
    bool isAdministrator = false;
    int operatorStatus = -1;
    bool hasImpt = false;
    int result = kNotLoggedIn;
    std::string impt;
    std::string rm;
    std::string message;
    std::string sessionId;
    std::string server;
    OperatorRights rights;
    std::unique_ptr<FunctionControl> functionControl;
    bool hasToken = false;
    std::string token;
    std::string helpUrl;
    std::string downloadUrl;
    std::string version;
    std::string wosm = "000";
    std::string wosi = "00";
    std::string wosn = "0";
    CompanyPageSwitches companyPages;
    std::string appKey;
    std::string cmdDomains;
    std::string role;
    bool processType = false;
    int connectTimeout = 20000;
    int requestTimeout = 30000;
    bool cats = false;
    bool acco = false;
    bool needVerifyCode = false;
    bool statusQuery = false;
    bool accountChat = false;
    bool accountWos = false;
    bool accountCall = false;
    bool accountAdmin = false;
    // The service answered and refused (rtp 0): asking again with the same values is useless.
    bool refused = false;
    // Why an attempt without an answer ended (result kNoAnswer): refused connection, time-out...
    Net::FailureKind netFailure = Net::FailureKind::None;
    // An answer came but was no login reply (a proxy's page, "service busy", an empty body):
    // a bad connection, not a refusal.
    bool wrongAnswer = false;
    // The server a redirect sent the attempt to; ApplyLoginRedirect puts it into the settings.
    std::string redirectedTo;
    // The login answer's secrets stay masked in the log while the result travels.
    std::vector<SecretHold> secretHolds;
};

}  // namespace Quillmead::Vostrel
