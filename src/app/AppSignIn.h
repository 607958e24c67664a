#pragma once
// Keeps the operator's session once signed in, and signs in without the login window when the
// command line names the account (--company/--account, the password from the environment
// variable VOSTREL_PASSWORD, never from the command line, which others can read): the way tests
// and scripts start the program.

#include <QObject>
#include <memory>
#include <string>

#include "runtime/MsgCenter.h"
#include "session/Loginer.h"

namespace Quillmead::Vostrel {

class BusinessAgent;

class AppSignIn : public QObject, public IMsgBase {
public:
    // The command-line sign-in.
    AppSignIn(BusinessAgent* agent, std::string company, std::string account, std::string password);
    // Holds the session the login window opened.
    explicit AppSignIn(BusinessAgent* agent);
    ~AppSignIn() override;

    // The configured servers and the server detector, before any login.
    static void PrepareServers(BusinessAgent* agent);
    void Start();
    // Starts the receiver and the delivery and follows the connection.
    void Hold();
    void Notify(std::shared_ptr<CData> data) override;

private:
    void OnLoginDone(std::unique_ptr<LoginDoneEventArgs> result);

    BusinessAgent* m_agent;
    std::string m_company;
    std::string m_account;
    std::string m_passwordHash;
    Loginer m_loginer;
    bool m_started = false;
};

}  // namespace Quillmead::Vostrel
