#include "Common/config/ProxyConfig.h"

#include "platform/ini/IniFile.h"
#include "runtime/Loger.h"

namespace {
const char* const kProxySection = "Proxy";
}

ProxyConfig::ProxyConfig() : TBaseConfig(kProxySection) {}

void ProxyConfig::ClearPassword() {
    std::lock_guard<std::recursive_mutex> g(FileLock());
    Password.clear();
    m_passwordUnread = false;
}

void ProxyConfig::ReadConfig(const IniFile& ini) {
    Type = ini.ReadInteger(kProxySection, "Type", 0);
    Server = ini.ReadString(kProxySection, "Server", "");
    Port = ini.ReadInteger(kProxySection, "Port", 80);
    User = ini.ReadString(kProxySection, "User", "");
    std::string stored = ini.ReadString(kProxySection, "Password", "");
    Password.clear();
    m_passwordUnread = false;
    if (stored == kSecretMarker) {
        // Counts as unread until the store answers, so a save in between keeps it.
        m_passwordUnread = true;
        WantSecret(kPasswordSecretKey);
    } else if (!stored.empty()) {
        Password = stored;
        m_clearTextFound = true;
        LogSecrets::Register(Password);
    }
}

void ProxyConfig::ApplySecret(const std::string& key, SecretRead result, const std::string& value) {
    if (key != kPasswordSecretKey) return;
    m_passwordUnread = result == SecretRead::Failed;
    if (result == SecretRead::Found)
        Password = value;
    else if (result == SecretRead::Failed)
        LOG_WARN(VPOS, "the proxy password cannot be read from the secret store now; it is kept there");
    else
        LOG_WARN(VPOS, "the proxy password is not in the secret store; it must be entered again");
}

void ProxyConfig::PlanSecrets(const IniFile& ini, SecretPlan& plan) {
    if (!Password.empty()) {
        if (!IsStored(kPasswordSecretKey, Password)) plan.store.emplace_back(kPasswordSecretKey, Password);
    } else if (!m_passwordUnread && (HasStored(kPasswordSecretKey) ||
                                     ini.ReadString(kProxySection, "Password", "") == kSecretMarker)) {
        plan.remove.emplace_back(kPasswordSecretKey);
    }
}

void ProxyConfig::WriteConfig(IniFile& ini) {
    ini.WriteInteger(kProxySection, "Type", Type);
    ini.WriteString(kProxySection, "Server", Server);
    ini.WriteInteger(kProxySection, "Port", Port);
    ini.WriteString(kProxySection, "User", User);
    if (Password.empty()) {
        ini.WriteString(kProxySection, "Password", m_passwordUnread ? kSecretMarker : "");
    } else if (IsStored(kPasswordSecretKey, Password)) {
        ini.WriteString(kProxySection, "Password", kSecretMarker);
    } else {
        // Never fall back to the clear text: the password is asked for again next time.
        LOG_ERROR(VPOS, "abnormal return: the proxy password could not be stored and is not saved");
        ini.WriteString(kProxySection, "Password", "");
    }
}

bool ProxyConfig::TakeRewriteRequest() {
    bool r = m_clearTextFound;
    m_clearTextFound = false;
    if (r) LOG_INFO(VPOS, "clear-text proxy password moved to the secret store");
    return r;
}
