#pragma once
// The accounts the stand-in signs in. Company and account names match without regard to case,
// as the password hash lower-cases them.

#include <mutex>
#include <optional>
#include <vector>

#include "Account.h"

namespace testservice {

class AccountStore {
public:
    // Adds or replaces (same company and account).
    void Put(const Account& account);
    std::optional<Account> Find(const std::string& company, const std::string& account) const;
    // By operator id or account name.
    std::optional<Account> FindOperator(const std::string& operatorOrAccount) const;
    std::vector<Account> All() const;
    std::vector<Account> OfCompany(const std::string& company) const;
    void Clear();

private:
    mutable std::mutex m_lock;
    std::vector<Account> m_accounts;
};

}  // namespace testservice
