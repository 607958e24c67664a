#include "Common/config/LoginConfig.h"

#include <set>

#include "Common/StringUtil.h"
#include "Common/config/AppConfig.h"
#include "platform/ini/IniFile.h"
#include "runtime/Loger.h"

namespace {

const char* const kLoginSection = "Login";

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
        std::string id = ini.ReadString(kLoginSection, CorpKey(i), "");
        if (id.empty()) break;
        LoginConfig::Corp corp{id, {}};
        for (size_t j = 0;; ++j) {
            std::string entry = ini.ReadString(kLoginSection, AccountKey(id, j), "");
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

LoginConfig::LoginConfig() : TBaseConfig(kLoginSection) {}

std::string LoginConfig::SecretKey(const std::string& company, const std::string& account) {
    return "Login/" + company + "/" + account;
}

LoginConfig::Corp* LoginConfig::FindCorp(const std::string& company) {
    for (auto& c : Corps)
        if (c.id == company) return &c;
    return nullptr;
}

void LoginConfig::ReadConfig(const IniFile& ini) {
    IsSavePassword = ini.ReadBool(kLoginSection, "IsSavePassword", false);
    LoginCorp = ini.ReadString(kLoginSection, "LoginCorp", "");
    LoginID = ini.ReadString(kLoginSection, "LoginID", "");
    Corps = ReadCorps(ini);
    m_unread.clear();
    for (auto& corp : Corps) {
        for (auto& [account, stored] : corp.accounts) {
            if (stored == kSecretMarker) {
                // "" until the store answers (typed again at login if it cannot).
                stored.clear();
                const std::string key = SecretKey(corp.id, account);
                m_unread.insert(key);
                WantSecret(key);
            } else if (IsSecretValue(stored)) {
                m_clearTextFound = true;  // an older file: moved to the store by the rewrite
            }
        }
    }
}

void LoginConfig::ApplySecret(const std::string& key, SecretRead result, const std::string& value) {
    if (result == SecretRead::Failed) {
        LOG_WARN(VPOS, "a remembered login cannot be read from the secret store now; it is kept there");
        return;
    }
    m_unread.erase(key);
    if (result != SecretRead::Found) return;
    for (auto& corp : Corps)
        for (auto& [account, stored] : corp.accounts)
            if (stored.empty() && SecretKey(corp.id, account) == key) stored = value;
}

bool LoginConfig::KeepsUnreadSecret(const std::string& key, const std::string& stored) const {
    return stored.empty() && m_unread.count(key) != 0;
}

void LoginConfig::PlanSecrets(const IniFile& ini, SecretPlan& plan) {
    std::set<std::string> marked;  // accounts whose value the file keeps in the store now
    for (const auto& old : ReadCorps(ini))
        for (const auto& [account, stored] : old.accounts)
            if (stored == kSecretMarker) marked.insert(SecretKey(old.id, account));
    std::set<std::string> kept;
    for (const auto& corp : Corps) {
        for (const auto& [account, stored] : corp.accounts) {
            const std::string key = SecretKey(corp.id, account);
            kept.insert(key);
            if (IsSecretValue(stored)) {
                if (!IsStored(key, stored)) plan.store.emplace_back(key, stored);
            } else if (!KeepsUnreadSecret(key, stored) && (marked.count(key) || HasStored(key))) {
                plan.remove.push_back(key);
            }
        }
    }
    // Accounts that are gone take their secrets with them.
    for (const auto& key : marked)
        if (!kept.count(key)) plan.remove.push_back(key);
}

void LoginConfig::WriteConfig(IniFile& ini) {
    // Drop the old lists (the per-account status keys of the section stay).
    for (const auto& old : ReadCorps(ini))
        for (size_t j = 0; j < old.accounts.size(); ++j) ini.DeleteKey(kLoginSection, AccountKey(old.id, j));
    for (size_t i = 0; ini.ValueExists(kLoginSection, CorpKey(i)); ++i)
        ini.DeleteKey(kLoginSection, CorpKey(i));
    for (const auto& [company, account] : m_forgetStatus) {
        ini.DeleteKey(kLoginSection, company + account + "LoginNewStatus");
        ini.DeleteKey(kLoginSection, company + account + "IsRecSpecStatus");
    }
    m_forgetStatus.clear();
    for (const PendingStatus& p : m_pendingStatus) {
        ini.WriteBool(kLoginSection, p.company + p.account + "IsRecSpecStatus", p.remembered);
        ini.WriteInteger(kLoginSection, p.company + p.account + "LoginNewStatus", p.status);
    }
    m_pendingStatus.clear();

    ini.WriteBool(kLoginSection, "IsSavePassword", IsSavePassword);
    ini.WriteString(kLoginSection, "LoginCorp", LoginCorp);
    ini.WriteString(kLoginSection, "LoginID", LoginID);
    size_t n = 0;
    for (const auto& corp : Corps) {
        if (corp.id.empty()) continue;
        ini.WriteString(kLoginSection, CorpKey(n++), corp.id);
        for (size_t j = 0; j < corp.accounts.size(); ++j) {
            const auto& [account, stored] = corp.accounts[j];
            const std::string key = SecretKey(corp.id, account);
            std::string value = stored;
            if (IsSecretValue(stored)) {
                if (IsStored(key, stored)) {
                    value = kSecretMarker;
                } else {
                    LOG_ERROR(VPOS,
                              "abnormal return: a remembered login could not be stored; not remembered");
                    value = " ";
                }
            } else if (KeepsUnreadSecret(key, stored)) {
                value = kSecretMarker;
            }
            ini.WriteString(kLoginSection, AccountKey(corp.id, j), account + "," + value);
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
    for (auto it = m_pendingStatus.rbegin(); it != m_pendingStatus.rend(); ++it) {
        if (it->company == company && it->account == account) {
            remembered = it->remembered;
            status = it->status;
            return;
        }
    }
    IniFile ini(GetConfigFileName());
    remembered = ini.ReadBool(kLoginSection, company + account + "IsRecSpecStatus", false);
    status = ini.ReadInteger(kLoginSection, company + account + "LoginNewStatus", -1);
}

void LoginConfig::SetCurNewStatus(const std::string& company, const std::string& account, bool remembered,
                                  int status) {
    std::lock_guard<std::recursive_mutex> g(FileLock());
    DropPendingStatus(company, account);
    m_pendingStatus.push_back({company, account, remembered, status});
}

void LoginConfig::DropPendingStatus(const std::string& company, const std::string& account) {
    std::erase_if(m_pendingStatus,
                  [&](const PendingStatus& p) { return p.company == company && p.account == account; });
}

bool LoginConfig::WriteCurNewStatus(const std::string& company, const std::string& account, bool remembered,
                                    int status) {
    std::lock_guard<std::recursive_mutex> g(FileLock());
    DropPendingStatus(company, account);  // this value is the newer one
    IniFile ini(GetConfigFileName());
    ini.WriteBool(kLoginSection, company + account + "IsRecSpecStatus", remembered);
    ini.WriteInteger(kLoginSection, company + account + "LoginNewStatus", status);
    if (!ini.IsModified() || ini.UpdateFile()) return true;
    LOG_ERROR(VPOS, "SaveConfig Failed! [Login] status of " + company + "/" + account);
    return false;
}

void LoginConfig::DeleteOpAcconut(const std::string& company, const std::string& account,
                                  std::string& fileName, bool save) {
    fileName = "Config" + AppConfig::OpenAccountSuffix(company, account);
    if (Corp* corp = FindCorp(company)) {
        for (auto it = corp->accounts.begin(); it != corp->accounts.end();) {
            it = it->first == account ? corp->accounts.erase(it) : it + 1;
        }
    }
    m_forgetStatus.emplace_back(company, account);
    DropPendingStatus(company, account);
    m_unread.erase(SecretKey(company, account));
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
            fileNames += "Config" + AppConfig::OpenAccountSuffix(company, acc.first);
            m_forgetStatus.emplace_back(company, acc.first);
            DropPendingStatus(company, acc.first);
            m_unread.erase(SecretKey(company, acc.first));
        }
        it = Corps.erase(it);
    }
    if (save) SaveConfig();
}
