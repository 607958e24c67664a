#include "Common/config/LoginConfig.h"

#include <set>

#include "Common/StringUtil.h"
#include "Common/config/AppConfig.h"
#include "platform/ini/IniFile.h"
#include "runtime/Loger.h"

namespace {

const char* const kSection = "Login";

std::string CorpKey(size_t i) {
    return "CorpIDs." + std::to_string(i);
}
std::string AccountKey(const std::string& company, size_t i) {
    return company + "." + std::to_string(i);
}
bool IsSecretValue(const std::string& stored) {
    return !stored.empty() && stored != " ";
}

// What the file lists now, before this save changes it.
std::vector<LoginConfig::Corp> ReadCorps(const IniFile& ini) {
    std::vector<LoginConfig::Corp> corps;
    for (size_t i = 0;; ++i) {
        std::string id = ini.ReadString(kSection, CorpKey(i), "");
        if (id.empty()) break;
        LoginConfig::Corp corp{id, {}};
        for (size_t j = 0;; ++j) {
            std::string entry = ini.ReadString(kSection, AccountKey(id, j), "");
            if (entry.empty()) break;
            std::vector<std::string> parts = StringUtil::Split(entry, ',');
            // Anything but "account,value" keeps the account and forgets the value.
            corp.accounts.emplace_back(parts[0], parts.size() == 2 ? parts[1] : "");
        }
        corps.push_back(std::move(corp));
    }
    return corps;
}

}  // namespace

LoginConfig::LoginConfig() : TBaseConfig(kSection) {}

std::string LoginConfig::SecretKey(const std::string& company, const std::string& account) {
    return "Login/" + company + "/" + account;
}

LoginConfig::Corp* LoginConfig::FindCorp(const std::string& company) {
    for (auto& c : Corps)
        if (c.id == company) return &c;
    return nullptr;
}

void LoginConfig::ReadConfig(const IniFile& ini) {
    IsSavePassword = ini.ReadBool(kSection, "IsSavePassword", false);
    LoginCorp = ini.ReadString(kSection, "LoginCorp", "");
    LoginID = ini.ReadString(kSection, "LoginID", "");
    Corps = ReadCorps(ini);
    auto store = AppConfig::GetSecretStore();
    for (auto& corp : Corps) {
        for (auto& [account, stored] : corp.accounts) {
            if (stored == kSecretMarker) {
                if (!store->Get(SecretKey(corp.id, account), stored)) stored.clear();  // typed again at login
            } else if (IsSecretValue(stored)) {
                m_clearTextFound = true;  // an older file: moved to the store by the rewrite
            }
        }
    }
}

void LoginConfig::WriteConfig(IniFile& ini) {
    auto store = AppConfig::GetSecretStore();
    std::set<std::pair<std::string, std::string>> kept;
    for (const auto& corp : Corps)
        for (const auto& acc : corp.accounts) kept.emplace(corp.id, acc.first);

    // Drop the old lists (the per-account status keys of the section stay) and the secrets of
    // accounts that are gone.
    for (const auto& old : ReadCorps(ini)) {
        for (size_t j = 0; j < old.accounts.size(); ++j) {
            ini.DeleteKey(kSection, AccountKey(old.id, j));
            if (!kept.count({old.id, old.accounts[j].first}))
                store->Remove(SecretKey(old.id, old.accounts[j].first));
        }
    }
    for (size_t i = 0; ini.ValueExists(kSection, CorpKey(i)); ++i) ini.DeleteKey(kSection, CorpKey(i));
    for (const auto& [company, account] : m_forgetStatus) {
        ini.DeleteKey(kSection, company + account + "LoginNewStatus");
        ini.DeleteKey(kSection, company + account + "IsRecSpecStatus");
    }
    m_forgetStatus.clear();

    ini.WriteBool(kSection, "IsSavePassword", IsSavePassword);
    ini.WriteString(kSection, "LoginCorp", LoginCorp);
    ini.WriteString(kSection, "LoginID", LoginID);
    size_t n = 0;
    for (const auto& corp : Corps) {
        if (corp.id.empty()) continue;
        ini.WriteString(kSection, CorpKey(n++), corp.id);
        for (size_t j = 0; j < corp.accounts.size(); ++j) {
            const auto& [account, stored] = corp.accounts[j];
            std::string value = stored;
            if (IsSecretValue(stored)) {
                if (store->Set(SecretKey(corp.id, account), stored)) {
                    value = kSecretMarker;
                } else {
                    LOG_ERROR(VPOS,
                              "abnormal return: a remembered login could not be stored; not remembered");
                    value = " ";
                }
            } else {
                store->Remove(SecretKey(corp.id, account));
            }
            ini.WriteString(kSection, AccountKey(corp.id, j), account + "," + value);
        }
    }
}

bool LoginConfig::TakeRewriteRequest() {
    bool r = m_clearTextFound;
    m_clearTextFound = false;
    if (r) LOG_INFO(VPOS, "remembered logins moved out of the settings file into the secret store");
    return r;
}

void LoginConfig::ReadCurNewStatus(const std::string& company, const std::string& account, bool& remembered,
                                   int& status) {
    std::lock_guard<std::recursive_mutex> g(FileLock());
    IniFile ini(GetConfigFileName());
    remembered = ini.ReadBool(kSection, company + account + "IsRecSpecStatus", false);
    status = ini.ReadInteger(kSection, company + account + "LoginNewStatus", -1);
}

bool LoginConfig::WriteCurNewStatus(const std::string& company, const std::string& account, bool remembered,
                                    int status) {
    std::lock_guard<std::recursive_mutex> g(FileLock());
    IniFile ini(GetConfigFileName());
    ini.WriteBool(kSection, company + account + "IsRecSpecStatus", remembered);
    ini.WriteInteger(kSection, company + account + "LoginNewStatus", status);
    if (ini.UpdateFile()) return true;
    LOG_ERROR(VPOS, "SaveConfig Failed! [Login] status of " + company + "/" + account);
    return false;
}

void LoginConfig::DeleteOpAcconut(const std::string& company, const std::string& account,
                                  std::string& fileName, bool save) {
    fileName = "Config" + company + "_" + account;
    if (Corp* corp = FindCorp(company)) {
        for (auto it = corp->accounts.begin(); it != corp->accounts.end();) {
            it = it->first == account ? corp->accounts.erase(it) : it + 1;
        }
    }
    m_forgetStatus.emplace_back(company, account);
    if (save) SaveConfig();
}

void LoginConfig::DeleteCorp(const std::string& company, bool save, std::string& fileNames) {
    fileNames.clear();
    for (auto it = Corps.begin(); it != Corps.end();) {
        if (it->id != company) {
            ++it;
            continue;
        }
        for (const auto& acc : it->accounts) {
            if (!fileNames.empty()) fileNames += ",";
            fileNames += "Config" + company + "_" + acc.first;
            m_forgetStatus.emplace_back(company, acc.first);
        }
        it = Corps.erase(it);
    }
    if (save) SaveConfig();
}
