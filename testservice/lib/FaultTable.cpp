#include "FaultTable.h"

namespace testservice {

const char* FaultKindName(FaultKind kind) {
    switch (kind) {
        case FaultKind::DelayOnly:
            return "delay";
        case FaultKind::HttpStatus:
            return "status";
        case FaultKind::EmptyBody:
            return "empty body";
        case FaultKind::ZeroAnswer:
            return "zero answer";
        case FaultKind::DropConnection:
            return "dropped connection";
        case FaultKind::DropAfterHandling:
            return "answer lost after handling";
        case FaultKind::WrongPassword:
            return "wrong password";
    }
    return "?";
}

void FaultTable::Add(const FaultRule& rule) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_rules.push_back(rule);
}

void FaultTable::Clear() {
    std::lock_guard<std::mutex> guard(m_lock);
    m_rules.clear();
}

std::optional<FaultRule> FaultTable::Take(int cmd, const std::string& path) {
    std::lock_guard<std::mutex> guard(m_lock);
    for (auto it = m_rules.begin(); it != m_rules.end(); ++it) {
        const bool cmdMatches = it->cmd == -1 || it->cmd == cmd;
        const bool pathMatches = it->pathPrefix.empty() || path.rfind(it->pathPrefix, 0) == 0;
        if (!cmdMatches || !pathMatches || it->times == 0) {
            continue;
        }
        FaultRule taken = *it;
        if (it->times > 0 && --it->times == 0) {
            m_rules.erase(it);
        }
        return taken;
    }
    return std::nullopt;
}

size_t FaultTable::Count() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_rules.size();
}

}  // namespace testservice
