#include "model/TextCorrectCache.h"

namespace Quillmead::Vostrel {

CTextCorrectCacheManage* CTextCorrectCacheManage::GetInstance() {
    static CTextCorrectCacheManage instance;
    return &instance;
}

void CTextCorrectCacheManage::Add(const std::string& source, const std::string& result) {
    std::lock_guard<std::mutex> g(m_lock);
    auto found = m_entries.find(source);
    if (found != m_entries.end()) {
        // Its old place in the age index goes with the update.
        auto range = m_byAge.equal_range(found->second.stamp);
        for (auto it = range.first; it != range.second; ++it)
            if (it->second == source) {
                m_byAge.erase(it);
                break;
            }
    }
    while (m_entries.size() > kMaxEntries && !m_byAge.empty()) {
        m_entries.erase(m_byAge.begin()->second);
        m_byAge.erase(m_byAge.begin());
    }
    Entry& e = m_entries[source];
    e.result = result;
    e.stamp = ++m_clock;
    m_byAge.emplace(e.stamp, source);
}

bool CTextCorrectCacheManage::Find(const std::string& source, std::string& result) const {
    std::lock_guard<std::mutex> g(m_lock);
    auto found = m_entries.find(source);
    if (found == m_entries.end()) return false;
    result = found->second.result;
    return true;
}

size_t CTextCorrectCacheManage::Size() const {
    std::lock_guard<std::mutex> g(m_lock);
    return m_entries.size();
}

void CTextCorrectCacheManage::Clear() {
    std::lock_guard<std::mutex> g(m_lock);
    m_entries.clear();
    m_byAge.clear();
}

}  // namespace Quillmead::Vostrel
