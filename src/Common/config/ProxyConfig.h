#pragma once
// [Proxy] of the global Config.ini. The password is kept in the secret store; the file holds only
// a marker in its place. A password found in clear text (an older file) is read once and moved
// to the store at once. When the store cannot be read (a keyring that does not answer), the
// password stays empty in memory but the marker and the stored value are kept; only
// ClearPassword, or a new password, replaces them.

#include <string>

#include "Common/config/TBaseConfig.h"

class ProxyConfig : public TBaseConfig {
public:
    ProxyConfig();

    int Type = 0;  // 0 none, 1 the system's proxy settings, 2 an HTTP proxy
    std::string Server;
    int Port = 80;
    std::string User;
    std::string Password;

    // Forgets the password, also one the store could not give: the next save removes it.
    void ClearPassword();

    static constexpr const char* kPasswordSecretKey = "Proxy/Password";

protected:
    void ReadConfig(const IniFile& ini) override;
    void WriteConfig(IniFile& ini) override;
    bool TakeRewriteRequest() override;
    bool HoldsSecrets() const override { return true; }
    void ApplySecret(const std::string& key, SecretRead result, const std::string& value) override;
    void PlanSecrets(const IniFile& ini, SecretPlan& plan) override;

private:
    bool m_clearTextFound = false;
    bool m_passwordUnread = false;  // the file names a stored password that is not (yet) read
};
