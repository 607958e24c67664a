#include "session/ServerAddressBook.h"

#include <algorithm>

#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

std::string ServerAddressBook::GetCurCmdDomain() const {
    std::lock_guard<std::mutex> g(m_lock);
    return m_current;
}

void ServerAddressBook::GenerateNewCmdDomains(const std::string& current) {
    std::lock_guard<std::mutex> g(m_lock);
    if (m_domains.empty()) return;
    auto it = std::find(m_domains.begin(), m_domains.end(), current);
    // An unknown current domain starts the rotation at the list's first entry.
    size_t next =
        it == m_domains.end() ? 0 : (static_cast<size_t>(it - m_domains.begin()) + 1) % m_domains.size();
    m_current = m_domains[next];
}

std::vector<std::string> ServerAddressBook::GetCmdDomains() const {
    std::lock_guard<std::mutex> g(m_lock);
    return m_domains;
}

std::string ServerAddressBook::GetFixedFastServerUrl() const {
    std::lock_guard<std::mutex> g(m_lock);
    return m_fixedFast;
}

std::string ServerAddressBook::GetFastServerUrl() const {
    std::lock_guard<std::mutex> g(m_lock);
    return m_fast;
}

std::string ServerAddressBook::GetAppKey() const {
    std::lock_guard<std::mutex> g(m_lock);
    return m_appKey.Get();
}

void ServerAddressBook::SetCmdDomains(std::vector<std::string> domains, const std::string& current) {
    std::lock_guard<std::mutex> g(m_lock);
    m_domains = std::move(domains);
    m_current = !current.empty() ? current : (m_domains.empty() ? "" : m_domains.front());
}

void ServerAddressBook::SetCurCmdDomain(const std::string& domain) {
    std::lock_guard<std::mutex> g(m_lock);
    m_current = domain;
}

void ServerAddressBook::SetFixedFastServerUrl(const std::string& url) {
    std::lock_guard<std::mutex> g(m_lock);
    m_fixedFast = url;
}

void ServerAddressBook::SetFastServerUrl(const std::string& url) {
    std::lock_guard<std::mutex> g(m_lock);
    m_fast = url;
}

void ServerAddressBook::SetAppKey(const std::string& key) {
    std::lock_guard<std::mutex> g(m_lock);
    m_appKey.Reset(key);
}

}  // namespace Quillmead::Vostrel
