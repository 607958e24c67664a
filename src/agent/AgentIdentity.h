#pragma once
// Who is logged in and the session's standing: the operator, the company and account, the
// session keys, the server clock, the logout flag and the operator statuses. Part of the
// agent's fields (agent/AgentFields.h).

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/PayloadRecords.h"
#include "session/Operator.h"

namespace Quillmead::Vostrel {

struct AgentIdentity {
    // Logged out by the server, or leaving; the receiver and the timers do nothing while set.
    std::atomic<bool> IsLogout{false};
    std::string DefaultBrowser;
    int ReceiveInterval = 1;  // seconds
    // The logged-in operator, for the whole run. OperatorMap may hold the same record under its
    // id: the two share it, so replacing or clearing the map never frees it.
    std::shared_ptr<Operator> LoginOperator;
    std::string CompanyID;
    std::string LoginAccount;
    std::string LoginRid;
    std::string SessionID;                    // masked in the log while SetSessionID holds it
    std::atomic<int64_t> LoginServerTime{0};  // ms since 1970; written by the login runner
    std::vector<std::unique_ptr<StatusInfo>> CustomStatusList;
    std::string CompanyName;
    int LoginStatus = OperatorStatus::Unknown;
    // The caption of the operator status the status control showed last (the call-center page's
    // automatic login sends it).
    std::string CurStatusCaption;
};

}  // namespace Quillmead::Vostrel
