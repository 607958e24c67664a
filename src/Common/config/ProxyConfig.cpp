#include "Common/config/ProxyConfig.h"

#include "Common/config/AppConfig.h"
#include "platform/ini/IniFile.h"
#include "runtime/Loger.h"

namespace {
const char* const kSection = "Proxy";
}

ProxyConfig::ProxyConfig() : TBaseConfig(kSection) {}

void ProxyConfig::ReadConfig(const IniFile& ini) {
    Type = ini.ReadInteger(kSection, "Type", 0);
    Server = ini.ReadString(kSection, "Server", "");
    Port = ini.ReadInteger(kSection, "Port", 80);
    User = ini.ReadString(kSection, "User", "");
    std::string stored = ini.ReadString(kSection, "Password", "");
    Password.clear();
    if (stored == kSecretMarker) {
        if (!AppConfig::GetSecretStore()->Get(kPasswordSecretKey, Password))
            LOG_WARN(VPOS, "the proxy password is not in the secret store; it must be entered again");
    } else if (!stored.empty()) {
        Password = stored;
        m_clearTextFound = true;
    }
    if (!Password.empty()) LogSecrets::Register(Password);
}

void ProxyConfig::WriteConfig(IniFile& ini) {
    ini.WriteInteger(kSection, "Type", Type);
    ini.WriteString(kSection, "Server", Server);
    ini.WriteInteger(kSection, "Port", Port);
    ini.WriteString(kSection, "User", User);
    auto store = AppConfig::GetSecretStore();
    if (Password.empty()) {
        store->Remove(kPasswordSecretKey);
        ini.WriteString(kSection, "Password", "");
    } else if (store->Set(kPasswordSecretKey, Password)) {
        LogSecrets::Register(Password);
        ini.WriteString(kSection, "Password", kSecretMarker);
    } else {
        // Never fall back to the clear text: the password is asked for again next time.
        LOG_ERROR(VPOS, "abnormal return: the proxy password could not be stored and is not saved");
        ini.WriteString(kSection, "Password", "");
    }
}

bool ProxyConfig::TakeRewriteRequest() {
    bool r = m_clearTextFound;
    m_clearTextFound = false;
    if (r) LOG_INFO(VPOS, "clear-text proxy password moved to the secret store");
    return r;
}
