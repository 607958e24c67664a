#include "agent/PreventLists.h"

#include <algorithm>

namespace Quillmead::Vostrel {

bool PreventList::Contains(const std::string& entry) const {
    std::lock_guard<std::recursive_mutex> g(m_lock);
    return std::find(m_entries.begin(), m_entries.end(), entry) != m_entries.end();
}

void PreventList::Add(const std::string& entry) {
    std::lock_guard<std::recursive_mutex> g(m_lock);
    m_entries.push_back(entry);
}

size_t PreventList::RemoveAll(const std::string& entry) {
    std::lock_guard<std::recursive_mutex> g(m_lock);
    return std::erase(m_entries, entry);
}

void PreventList::Clear() {
    std::lock_guard<std::recursive_mutex> g(m_lock);
    m_entries.clear();
}

IPPrevent& IPPrevent::Instance() {
    static IPPrevent list;
    return list;
}

VIDPrevent& VIDPrevent::Instance() {
    static VIDPrevent list;
    return list;
}

}  // namespace Quillmead::Vostrel
