#include "SessionStore.h"

#include <algorithm>
#include <atomic>
#include <chrono>

namespace testservice {

namespace {
constexpr size_t kMaxQueued = 5000;  // per session; a client that never polls must not grow us forever
}

SessionStore::SessionStore(ServiceLog& log) : m_log(log), m_random(std::random_device{}()) {}

long long SessionStore::NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

long long SessionStore::NextOrder() {
    static std::atomic<long long> order{0};
    return ++order;
}

long long SessionStore::NextTm() {
    std::lock_guard<std::mutex> guard(m_lock);
    return NextTmLocked();
}

long long SessionStore::NextTmLocked() {
    m_lastTm = std::max(NowMs(), m_lastTm + 1);
    return m_lastTm;
}

std::string SessionStore::NewId(size_t hexChars) {
    static const char* kDigits = "0123456789ABCDEF";
    std::lock_guard<std::mutex> guard(m_lock);
    std::string out;
    while (out.size() < hexChars) {
        uint64_t bits = m_random();
        for (int i = 0; i < 16 && out.size() < hexChars; ++i, bits >>= 4) {
            out += kDigits[bits & 0x0F];
        }
    }
    return out;
}

void SessionStore::PushLocked(Session& session, long long tm, const MsgElement& msg, bool forOperator) {
    if (tm <= session.info.confirmedTm) {
        m_log.Warn("message tm " + std::to_string(tm) + " is not newer than what session " +
                   session.info.operatorId + " has confirmed (" + std::to_string(session.info.confirmedTm) +
                   "); the client will never see it");
    }
    if (session.queue.size() >= kMaxQueued) {
        m_log.Warn("queue of " + session.info.operatorId + " is full; the oldest message is dropped");
        session.queue.pop_front();
    }
    session.queue.push_back({tm, msg.ToXml(tm), msg, forOperator, false});
}

std::string SessionStore::Create(const Account& account, int status, const std::string& appKey,
                                 const std::vector<MsgElement>& startMessages) {
    const std::string id = NewId(32);
    std::lock_guard<std::mutex> guard(m_lock);
    Session session;
    session.info.id = id;
    session.info.companyId = account.companyId;
    session.info.account = account.account;
    session.info.operatorId = account.operatorId;
    session.info.appKey = appKey;
    session.info.status = status;
    session.info.loginMs = NowMs();
    session.info.loginOrder = NextOrder();
    for (const auto& msg : startMessages) {
        const long long tm = NextTmLocked();
        PushLocked(session, tm, msg, false);
    }
    auto parked = m_parked.find(account.operatorId);
    if (parked != m_parked.end()) {
        for (const auto& p : parked->second) {
            const long long tm = p.tm > 0 ? p.tm : NextTmLocked();
            PushLocked(session, tm, p.msg, true);
        }
        m_parked.erase(parked);
    }
    m_sessions[id] = std::move(session);
    return id;
}

std::optional<SessionInfo> SessionStore::Find(const std::string& id) const {
    std::lock_guard<std::mutex> guard(m_lock);
    auto it = m_sessions.find(id);
    if (it == m_sessions.end()) {
        return std::nullopt;
    }
    SessionInfo info = it->second.info;
    info.queued = it->second.queue.size();
    return info;
}

std::vector<SessionInfo> SessionStore::All() const {
    std::lock_guard<std::mutex> guard(m_lock);
    std::vector<SessionInfo> out;
    for (const auto& [id, session] : m_sessions) {
        out.push_back(session.info);
        out.back().queued = session.queue.size();
    }
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.loginMs < b.loginMs; });
    return out;
}

std::vector<SessionInfo> SessionStore::OfOperator(const std::string& operatorId) const {
    std::vector<SessionInfo> out;
    for (const auto& info : All()) {
        if (info.operatorId == operatorId) {
            out.push_back(info);
        }
    }
    return out;
}

bool SessionStore::End(const std::string& id) {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_sessions.erase(id) > 0;
}

size_t SessionStore::EndOperator(const std::string& operatorId, const std::string& exceptId, bool handOver) {
    std::lock_guard<std::mutex> guard(m_lock);
    size_t ended = 0;
    for (auto it = m_sessions.begin(); it != m_sessions.end();) {
        if (it->second.info.operatorId == operatorId && it->first != exceptId) {
            if (handOver) {
                size_t handed = 0;
                for (const Queued& q : it->second.queue) {
                    if (!q.forOperator || q.answered || q.tm <= it->second.info.confirmedTm) continue;
                    // Stamped anew in the next session, after its start messages.
                    m_parked[operatorId].push_back({q.msg, 0});
                    ++handed;
                }
                if (handed > 0)
                    m_log.Info(std::to_string(handed) + " message(s) of an ended session of " + operatorId +
                               " wait for its next session");
            }
            it = m_sessions.erase(it);
            ++ended;
        } else {
            ++it;
        }
    }
    return ended;
}

bool SessionStore::SetStatus(const std::string& id, int status) {
    std::lock_guard<std::mutex> guard(m_lock);
    auto it = m_sessions.find(id);
    if (it == m_sessions.end()) {
        return false;
    }
    it->second.info.status = status;
    return true;
}

void SessionStore::Clear() {
    std::lock_guard<std::mutex> guard(m_lock);
    m_sessions.clear();
    m_parked.clear();
}

long long SessionStore::QueueToSession(const std::string& id, const MsgElement& msg, long long tm) {
    std::lock_guard<std::mutex> guard(m_lock);
    auto it = m_sessions.find(id);
    if (it == m_sessions.end()) {
        return -1;
    }
    const long long used = tm > 0 ? tm : NextTmLocked();
    // A stamp given ahead of the clock moves the service's time on to it: what is queued next is
    // newer, as the client's poll expects.
    m_lastTm = std::max(m_lastTm, used);
    PushLocked(it->second, used, msg, true);
    return used;
}

long long SessionStore::QueueToOperator(const std::string& operatorId, const MsgElement& msg, long long tm) {
    std::lock_guard<std::mutex> guard(m_lock);
    bool delivered = false;
    long long used = tm;
    for (auto& [id, session] : m_sessions) {
        if (session.info.operatorId != operatorId) {
            continue;
        }
        if (used <= 0) {
            used = NextTmLocked();
        }
        PushLocked(session, used, msg, true);
        delivered = true;
    }
    if (!delivered) {
        m_parked[operatorId].push_back({msg, tm});
        return 0;
    }
    return used;
}

long long SessionStore::Broadcast(const std::string& companyId, const MsgElement& msg,
                                  const std::string& exceptId) {
    std::lock_guard<std::mutex> guard(m_lock);
    const long long tm = NextTmLocked();
    for (auto& [id, session] : m_sessions) {
        if (session.info.companyId == companyId && id != exceptId) {
            PushLocked(session, tm, msg, false);
        }
    }
    return tm;
}

std::optional<std::vector<std::string>> SessionStore::Poll(const std::string& id, long long lastMsgTime,
                                                           size_t maxMessages) {
    std::lock_guard<std::mutex> guard(m_lock);
    auto it = m_sessions.find(id);
    if (it == m_sessions.end()) {
        return std::nullopt;
    }
    Session& session = it->second;
    ++session.info.polls;
    if (lastMsgTime >= 0 && lastMsgTime > session.info.confirmedTm) {
        session.info.confirmedTm = lastMsgTime;
    }
    const long long confirmed = session.info.confirmedTm;
    std::erase_if(session.queue, [confirmed](const Queued& q) { return q.tm <= confirmed; });
    std::vector<std::string> out;
    for (auto& q : session.queue) {
        if (out.size() >= maxMessages) {
            break;
        }
        if (q.tm > lastMsgTime) {
            out.push_back(q.xml);
            q.answered = true;
        }
    }
    return out;
}

}  // namespace testservice
