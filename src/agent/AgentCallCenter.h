#pragma once
// The call center as the business agent holds it: the page's state and the operator's settings,
// and the calls about inner calls. Part of the agent's fields (agent/AgentFields.h) and calls
// (agent/AgentAccess.h).

#include <string>

#include "agent/AgentRecords.h"

namespace Quillmead::Vostrel {

class Operator;
struct CC_LOGIN_INFO;

struct AgentCallCenter {
    bool CallPageFlag = false;
    std::string CallCenterText;
    CC_PERSON_SET_INFO CallCenterPerson;
    int WaitingCallCount = 0;
    // The call-center page reported a successful seat login (its later failure or a new login
    // request clears it); the web panes read it when deciding whether to retry a load.
    bool callCenterLoggedIn = false;
};

// The call center's calls; BusinessAgent implements them.
class AgentCallCenterCalls {
public:
    virtual void ActionGetInerCallInfo(const std::string& callId) = 0;
    virtual CC_LOGIN_INFO GetCallCenterAccount() const = 0;
    virtual void NotifyInnerCallInfoAfterHangOffToServer(const std::string& callId) = 0;
    virtual void NotifyInnerCallInfoAfterRingToServer(const std::string& callId,
                                                      const std::string& calleeNumber) = 0;
    virtual void ActionGetWaitForCall() = 0;
    // The call-center page's seat login succeeded (true) or failed, or a new one began (false).
    virtual void SetCallCenterLoggedIn(bool loggedIn) = 0;
    // The call-center page is shown (true) or was left (false).
    virtual void SetCallPageFlag(bool shown) = 0;

protected:
    ~AgentCallCenterCalls() = default;
};

}  // namespace Quillmead::Vostrel
