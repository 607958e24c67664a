#pragma once
// Signed-in sessions and their message queues.
//
// The poll answers the messages newer than the client's lastMsgTime, oldest first. A message
// stays queued until a later poll's lastMsgTime shows the client has it, so an answer lost on
// the way is sent again. Messages for an operator without a session are parked and handed to
// the operator's next session after its start messages. A new login of the operator that ends
// its older sessions hands their messages for the operator that no poll has answered yet to the
// new session the same way (a re-login loses nothing and receives nothing twice); what was sent
// to the whole company is not handed over, the new session's start messages tell it afresh.

#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "Account.h"
#include "MsgElement.h"
#include "ServiceLog.h"

namespace testservice {

struct SessionInfo {
    std::string id;
    std::string companyId;
    std::string account;
    std::string operatorId;
    std::string appKey;
    int status = 1;
    long long loginMs = 0;
    long long loginOrder = 0;    // SessionStore::NextOrder() at the login
    long long confirmedTm = -1;  // the newest lastMsgTime the client has polled with
    size_t queued = 0;
    size_t polls = 0;
};

class SessionStore {
public:
    explicit SessionStore(ServiceLog& log);

    // The service clock in ms: the wall clock, but strictly increasing from call to call.
    long long NextTm();
    static long long NowMs();
    // Strictly increasing across the stand-in: orders events of the same millisecond.
    static long long NextOrder();
    std::string NewId(size_t hexChars);

    std::string Create(const Account& account, int status, const std::string& appKey,
                       const std::vector<MsgElement>& startMessages);
    std::optional<SessionInfo> Find(const std::string& id) const;
    std::vector<SessionInfo> All() const;
    std::vector<SessionInfo> OfOperator(const std::string& operatorId) const;
    bool End(const std::string& id);
    // handOver: the ended sessions' unanswered messages for the operator go to its next session.
    size_t EndOperator(const std::string& operatorId, const std::string& exceptId, bool handOver = false);
    bool SetStatus(const std::string& id, int status);
    void Clear();

    // tm <= 0 takes the next service time; a later tm moves the service time on to it. Returns the
    // tm used; -1 when there is no such session.
    long long QueueToSession(const std::string& id, const MsgElement& msg, long long tm = -1);
    // To every session of the operator; parked when there is none. Returns the tm, 0 when parked.
    long long QueueToOperator(const std::string& operatorId, const MsgElement& msg, long long tm = -1);
    // To every session of the company except one; returns the tm used.
    long long Broadcast(const std::string& companyId, const MsgElement& msg,
                        const std::string& exceptId = "");

    // The answer elements for a poll; nullopt when the session does not exist.
    std::optional<std::vector<std::string>> Poll(const std::string& id, long long lastMsgTime,
                                                 size_t maxMessages);

private:
    struct Queued {
        long long tm;
        std::string xml;
        MsgElement msg;
        bool forOperator = false;  // queued for this session or its operator, not company-wide
        bool answered = false;     // a poll has sent it
    };
    struct Session {
        SessionInfo info;
        std::deque<Queued> queue;
    };
    struct Parked {
        MsgElement msg;
        long long tm;
    };

    long long NextTmLocked();
    void PushLocked(Session& session, long long tm, const MsgElement& msg, bool forOperator);

    ServiceLog& m_log;
    mutable std::mutex m_lock;
    long long m_lastTm = 0;
    std::mt19937_64 m_random;
    std::map<std::string, Session> m_sessions;
    std::map<std::string, std::vector<Parked>> m_parked;  // by operator id
};

}  // namespace testservice
