#pragma once
// [Login] of the global Config.ini: the remembered companies and accounts of the login window.
// Keys "CorpIDs.0", "CorpIDs.1", ... hold the company IDs in order; per company the keys
// company + ".0", ".1", ... hold account + "," + stored value. The stored value is "" or " "
// (password not remembered) or the remembered login value, which is a credential: the file holds
// the marker in its place and the value lives in the secret store. A value the store cannot give
// now (a keyring that does not answer) reads as "" and keeps its marker and stored value while it
// stays ""; another value, or removing the account, replaces it.

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Common/config/TBaseConfig.h"

class LoginConfig : public TBaseConfig {
public:
    // account -> stored value, in list order
    using AccountList = std::vector<std::pair<std::string, std::string>>;
    struct Corp {
        std::string id;
        AccountList accounts;
    };

    LoginConfig();

    bool IsSavePassword = false;
    std::string LoginCorp;
    std::string LoginID;
    std::vector<Corp> Corps;

    Corp* FindCorp(const std::string& company);

    // The account's remembered status, read from the file: flag key company + account +
    // "IsRecSpecStatus" (default false), status key company + account + "LoginNewStatus"
    // (default -1).
    void ReadCurNewStatus(const std::string& company, const std::string& account, bool& remembered,
                          int& status);
    // Writes both keys and updates the file at once.
    bool WriteCurNewStatus(const std::string& company, const std::string& account, bool remembered,
                           int status);
    // Both keys kept with the section and written by its next save (a read sees them at once).
    void SetCurNewStatus(const std::string& company, const std::string& account, bool remembered, int status);
    // Remove an account, or a company with its accounts (their remembered values and statuses
    // too); save at once when `save` is set. fileName(s): "Config" + the account's suffix
    // (AppConfig::MakeAccountSuffix), for a company those of all its accounts joined by commas.
    void DeleteOpAcconut(const std::string& company, const std::string& account, std::string& fileName,
                         bool save = true);
    void DeleteCorp(const std::string& company, bool save, std::string& fileNames);

    static std::string SecretKey(const std::string& company, const std::string& account);

protected:
    void ReadConfig(const IniFile& ini) override;
    void WriteConfig(IniFile& ini) override;
    bool TakeRewriteRequest() override;
    bool HoldsSecrets() const override { return true; }
    void ApplySecret(const std::string& key, SecretRead result, const std::string& value) override;
    void PlanSecrets(const IniFile& ini, SecretPlan& plan) override;

private:
    bool KeepsUnreadSecret(const std::string& key, const std::string& stored) const;

    bool m_clearTextFound = false;
    std::set<std::string> m_unread;  // secret keys named by the file whose values are not read
    std::vector<std::pair<std::string, std::string>> m_forgetStatus;  // company, account
    struct PendingStatus {
        std::string company, account;
        bool remembered = false;
        int status = -1;
    };
    std::vector<PendingStatus> m_pendingStatus;  // written by the next save
    void DropPendingStatus(const std::string& company, const std::string& account);
};
