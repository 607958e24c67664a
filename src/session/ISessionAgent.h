#pragma once
// What the login, the login reply, the session controller and the background transfers need of
// the business agent. The agent implements it and registers itself with SetSessionAgent; the
// values every request needs (company, session id, server clock, servers) are in
// SessionContext instead.

#include <cstdint>
#include <memory>
#include <string>

class FunctionControl;
class Listener;

namespace Quillmead::Vostrel {

class Operator;

// The call-center account of the login reply, in the agent's order.
struct CC_LOGIN_INFO {
    std::string ccNo;
    std::string ccBindType;
    std::string ccTel;
    std::string ccPd;  // decrypted password; never logged
    std::string ccCid;
    std::string ccStatus;
};

// The AI features the login reply switches on.
struct AiFeatureFlags {
    bool AIForm = false;
    bool AIRobotSummary = false;
    bool AIChatTransferSummary = false;
    bool AIChatReview = false;
    bool AIChatHistory = false;
    bool showAI = false;
    bool openAI = false;
};

class ISessionAgent {
public:
    virtual ~ISessionAgent() = default;

    // ---- called by the login runner on its own thread: implementations guard these ----
    virtual void SetLoginServerTime(int64_t serverMs) = 0;
    virtual void SetApplicationKey(const std::string& appKey) = 0;
    virtual void SetAiFeatures(const AiFeatureFlags& flags) = 0;
    // Stores the account unless one with a number is already there (an earlier number is
    // never replaced); true when stored.
    virtual bool SetCallCenterAccountIfEmpty(const CC_LOGIN_INFO& account) = 0;

    // ---- user-interface thread ----
    // The logged-in operator; null before login.
    virtual Operator* GetLoginOperator() = 0;
    // The agent takes the record over and releases the one it had.
    virtual void InstallFunctionControl(std::unique_ptr<FunctionControl> record) = 0;
    virtual FunctionControl* GetFunctionControl() = 0;
    virtual void SetLoginRid(const std::string& rm) = 0;
    virtual void ChangeOperatorStatus(Operator* op, int status) = 0;
    // Asks for the company's operator list (command 3028).
    virtual void ActionGetOperatorList() = 0;
    // Connection lost: closes the open chats and raises the connection event with false.
    virtual void OnBadConnectionImpl() = 0;
    // Connection back: raises the connection event with true.
    virtual void OnGoodConnectionImpl(const std::string& sessionId) = 0;
    // The OnReLoginTimes slot, when assigned; may be called from the login runner's thread.
    virtual void FireReLoginTimes(int pauseMs, int retryCount) = 0;
    virtual Listener& GetListener() = 0;
};

// The process's agent; null before it is created.
void SetSessionAgent(ISessionAgent* agent);
ISessionAgent* GetSessionAgent();

}  // namespace Quillmead::Vostrel
