#pragma once
// Signs an operator in on a thread of its own and reports the outcome once per attempt through
// the login-done handler, on that thread. At most one attempt runs at a time.

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/HttpRequest.h"
#include "session/LoginDoneEventArgs.h"
#include "session/RunnerThreads.h"

namespace Quillmead::Vostrel {

// The arguments of one attempt, in the order the callers pass them.
struct LoginAttempt {
    bool reLogin = false;
    int pauseMs = 0;
    std::string companyID;
    std::string operatorAccount;
    std::string password;  // the password hash
    std::string proxyHost;
    int proxyPort = 0;
    std::string proxyUser;
    std::string proxyPassword;
    std::string status;
    bool settingsFlag = false;  // the web-login setting; passed on, unused by the login
    std::string vcode;
    std::string onir = "0";
    std::string token;
    std::string verKey;
    std::string verCode;
    bool statusQuery = false;
};

class Loginer {
public:
    // The handler owns the result.
    using LoginDoneHandler = std::function<void(Loginer* sender, std::unique_ptr<LoginDoneEventArgs> result)>;

    Loginer() = default;
    // Ends the pauses of a running attempt and waits for its thread; an attempt that is
    // cancelled before its request raises no event.
    ~Loginer();
    Loginer(const Loginer&) = delete;
    Loginer& operator=(const Loginer&) = delete;

    void SetOnLoginDone(LoginDoneHandler handler);
    LoginDoneHandler GetOnLoginDone() const;

    // Starts an attempt unless one is running; returns at once. False when it was dropped.
    bool Login(const LoginAttempt& attempt);
    // Forgets the running attempt, so that the next Login starts at once although the current
    // runner is still finishing (its handler call).
    void ResetLoginThread();
    bool IsRunning() const;
    // Ends the pauses, the detection wait and the request of a running attempt and joins every
    // runner thread; a cancelled attempt raises no event. Later Login calls are dropped.
    void Stop();
    void FireLoginDone(Loginer* sender, std::unique_ptr<LoginDoneEventArgs> result);

    // Waits until no runner thread is left; false on time-out.
    bool WaitIdle(int timeoutMs);

private:
    friend struct LoginerTestAccess;
    struct Runner;
    struct Cancel {
        std::mutex lock;
        std::condition_variable cv;
        std::atomic<bool> cancelled{false};
        // Ends the attempt's request under way at once.
        Net::CancelTokenPtr token = std::make_shared<Net::CancelToken>();
    };

    mutable std::mutex m_lock;
    LoginDoneHandler m_onLoginDone;
    // The running flag of the current attempt, shared with its runner: the runner clears it
    // when it ends, so no one reads a thread object that may be gone.
    std::shared_ptr<std::atomic<bool>> m_running;
    std::shared_ptr<Cancel> m_cancel = std::make_shared<Cancel>();
    RunnerThreads m_threads;
};

// "LOGIN" + the local time as yyyymmddhhnnss + a number from 1 to 999 as three digits, made on
// the first call; every later call returns the same text.
std::string GetLoginFlag();

// After an attempt that a redirect sent to another server: that server becomes the first of
// the in-memory [Server] list. The runner leaves the settings alone; its receivers call this
// on the user-interface thread, where settings are written.
void ApplyLoginRedirect(const LoginDoneEventArgs& result);

}  // namespace Quillmead::Vostrel
