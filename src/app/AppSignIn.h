#pragma once
// Keeps the operator's session once signed in, and signs in without the login window when the
// command line names the account (--company/--account, the password from the environment
// variable VOSTREL_PASSWORD, never from the command line, which others can read): the way tests
// and scripts start the program. It says on the console what happens, also each re-login after a
// lost connection (they go on until one is accepted), and ends the event loop with a non-zero
// code when the sign-in fails or the session is logged out (by the service's message or the
// operator).

#include <QObject>
#include <functional>
#include <memory>
#include <string>

#include "runtime/EventList.h"
#include "runtime/MsgCenter.h"
#include "session/Loginer.h"

namespace Quillmead::Vostrel {

class BusinessAgent;

// The console line of a failed sign-in: the service's refusal, an answer that is no login
// reply, a refused connection, a time-out.
std::string SignInFailureText(const LoginDoneEventArgs* result, const std::string& server);

class AppSignIn : public QObject, public IMsgBase {
public:
    // Exit codes of the event loop.
    static constexpr int kExitSignInFailed = 1;
    static constexpr int kExitSignedOut = 3;
    // Signed in, but the program's pages cannot be had.
    static constexpr int kExitNoPages = 4;

    // The command-line sign-in.
    AppSignIn(BusinessAgent* agent, std::string company, std::string account, std::string password);
    // Holds the session the login window opened.
    explicit AppSignIn(BusinessAgent* agent);
    ~AppSignIn() override;

    // Where the console lines go (standard output unless set).
    void SetConsole(std::function<void(const std::string& line)> console);
    // What the command-line sign-in asks once signed in, before it holds the session: empty
    // when the pages are there, otherwise why not, and the sign-in ends with kExitNoPages.
    void SetPagesCheck(std::function<std::string()> check) { m_pagesCheck = std::move(check); }
    // What opens the main window once signed in; true when it is open. The window then holds the
    // session (it starts the polling on its first show and ends the program on logout) and this
    // sign-in only says so. Without an opener, or when it opens nothing, the console holds the
    // session as before.
    void SetMainWindowOpener(std::function<bool()> opener) { m_mainWindowOpener = std::move(opener); }
    // The configured servers and the server detector, before any login.
    static void PrepareServers(BusinessAgent* agent);
    void Start();
    // Starts the receiver and the delivery and follows the connection.
    void Hold();
    void Notify(const std::shared_ptr<CData>& data) override;
    // Ends a session the service accepted: says `line`, logs out and ends the event loop with
    // `code`.
    void EndSignedIn(int code, const std::string& line) { Fail(code, line, true); }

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
    std::function<std::string()> m_pagesCheck;
    std::function<bool()> m_mainWindowOpener;
    bool m_started = false;
    EventSubscription m_consoleReLogin;  // the console's place in the agent's re-login notices
    int m_failCode = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace Quillmead::Vostrel
