/*
 * Keeps the accounts in one vector behind one mutex and searches it from front to back. Each
 * public method holds the lock for its whole run and none calls another, which matters because a
 * std::mutex must not be locked twice by the same thread. Lookups return copies, so a change made
 * to a found account reaches the store only through Put.
 */
#include "AccountStore.h"

#include "LoginHash.h"

namespace testservice {

namespace {

bool SameName(const std::string& a, const std::string& b) {
    return LoginHash::Lower(a) == LoginHash::Lower(b);
}

}  // namespace

// A match is overwritten in place, so a pair of names occurs at most once and keeps its position:
// putting "ACME"/"Ann" after "acme"/"ann" leaves one entry, spelled the new way.
void AccountStore::Put(const Account& account) {
    std::lock_guard<std::mutex> guard(m_lock);
    for (auto& existing : m_accounts) {
        if (SameName(existing.companyId, account.companyId) && SameName(existing.account, account.account)) {
            existing = account;
            return;
        }
    }
    m_accounts.push_back(account);
}

std::optional<Account> AccountStore::Find(const std::string& company, const std::string& account) const {
    std::lock_guard<std::mutex> guard(m_lock);
    for (const auto& existing : m_accounts) {
        if (SameName(existing.companyId, company) && SameName(existing.account, account)) {
            return existing;
        }
    }
    return std::nullopt;
}

std::optional<Account> AccountStore::FindOperator(const std::string& operatorOrAccount) const {
    std::lock_guard<std::mutex> guard(m_lock);
    for (const auto& existing : m_accounts) {
        if (existing.operatorId == operatorOrAccount) {
            return existing;
        }
    }
    // The second pass starts only when no operator id matched exactly, so an id late in the list
    // wins over an equal account name earlier on. Names are compared across companies, and the
    // first one put wins.
    for (const auto& existing : m_accounts) {
        if (SameName(existing.account, operatorOrAccount)) {
            return existing;
        }
    }
    return std::nullopt;
}

std::vector<Account> AccountStore::All() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_accounts;
}

std::vector<Account> AccountStore::OfCompany(const std::string& company) const {
    std::lock_guard<std::mutex> guard(m_lock);
    std::vector<Account> out;
    for (const auto& existing : m_accounts) {
        if (SameName(existing.companyId, company)) {
            out.push_back(existing);
        }
    }
    return out;
}

void AccountStore::Clear() {
    std::lock_guard<std::mutex> guard(m_lock);
    m_accounts.clear();
}

}  // namespace testservice
