#pragma once
// Signs the operator in from the command line and keeps the session: the program has no login
// window yet, so the account comes from --company/--account and the password from the
// environment variable VOSTREL_PASSWORD (never from the command line, which others can read).

#include <QObject>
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

class AppSignIn : public QObject, public IMsgBase {
public:
    AppSignIn(BusinessAgent* agent, std::string company, std::string account, std::string password);
    ~AppSignIn() override;

    void Start();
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
