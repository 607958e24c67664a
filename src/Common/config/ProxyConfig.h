#pragma once
// [Proxy] of the global Config.ini. The password is kept in the secret store; the file holds only
// a marker in its place. A password found in clear text (an older file) is read once and moved
// to the store at once.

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

    static constexpr const char* kPasswordSecretKey = "Proxy/Password";

protected:
    void ReadConfig(const IniFile& ini) override;
    void WriteConfig(IniFile& ini) override;
    bool TakeRewriteRequest() override;

private:
    bool m_clearTextFound = false;
};
