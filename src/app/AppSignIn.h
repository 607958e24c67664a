#pragma once
// Signs the operator in from the command line and keeps the session: the program has no login
// window yet, so the account comes from --company/--account and the password from the
// environment variable VOSTREL_PASSWORD (never from the command line, which others can read).
// It says on the console what happens and ends the event loop with a non-zero code when the
// sign-in fails or the service ends the session.

#include <QObject>
#include <functional>
#include <memory>
#include <string>

#include "runtime/MsgCenter.h"
#include "session/Loginer.h"

namespace Quillmead::Vostrel {

class BusinessAgent;

// Base64(hex SHA-256(Base64(SHA-1(password)) + lower(company) + lower(account))): the password
// as the login sends it.
std::string LoginPasswordHash(const std::string& password, const std::string& company,
                              const std::string& account);

// The console line of a failed sign-in: the service's refusal, an answer that is no login
// reply, a refused connection, a time-out.
std::string SignInFailureText(const LoginDoneEventArgs* result, const std::string& server);

class AppSignIn : public QObject, public IMsgBase {
public:
    // Exit codes of the event loop.
    static constexpr int kExitSignInFailed = 1;
    static constexpr int kExitSignedOut = 3;

    AppSignIn(BusinessAgent* agent, std::string company, std::string account, std::string password);
    ~AppSignIn() override;

    // Where the console lines go (standard output unless set).
    void SetConsole(std::function<void(const std::string& line)> console);
    void Start();
    void Notify(std::shared_ptr<CData> data) override;

private:
    void OnLoginDone(std::unique_ptr<LoginDoneEventArgs> result);
    void Say(const std::string& line) const;
    // Ends the event loop with the code once; a failure after a good login first logs the
    // service session out (its answer raises the forced-logout event, which ends the loop).
    void Fail(int code, const std::string& line, bool logOutFirst);

    BusinessAgent* m_agent;
    std::string m_company;
    std::string m_account;
    std::string m_passwordHash;
    std::string m_server;
    Loginer m_loginer;
    std::function<void(const std::string&)> m_console;
    bool m_started = false;
    int m_failCode = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace Quillmead::Vostrel
