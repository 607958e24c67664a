#pragma once
// The stand-in's world: one company with its operators, their sessions and message queues,
// the visitors and the script that moves them, uploaded files and the running settings.

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "AccountStore.h"
#include "CannedContent.h"
#include "ChannelScriptSteps.h"
#include "ChannelVisitors.h"
#include "FileStore.h"
#include "PublishedFiles.h"
#include "ServiceConfig.h"
#include "ServiceLog.h"
#include "SessionStore.h"
#include "VisitorRoom.h"
#include "WorldScript.h"

namespace testservice {

class World {
public:
    explicit World(ServiceLog& log);

    AccountStore& Accounts() { return m_accounts; }
    SessionStore& Sessions() { return m_sessions; }
    VisitorRoom& Visitors() { return m_visitors; }
    // Whether chatting visitors answer what an operator sends them (off unless asked for).
    void SetVisitorAnswers(bool on) { m_visitorAnswers = on; }
    bool VisitorAnswers() const { return m_visitorAnswers; }
    WorldScript& Script() { return m_script; }
    FileStore& Files() { return m_files; }
    // Visitors of the instant-messaging channels.
    ChannelVisitors& Channels() { return m_channels; }
    // The channel visitors the script's channel steps bring.
    ChannelScriptSteps& ChannelSteps() { return m_channelSteps; }
    // The canned content of the world's data; Reset empties it.
    void SetCanned(CannedContent canned);
    CannedContent Canned() const;
    PublishedFiles& Published() { return m_published; }
    const AccountStore& Accounts() const { return m_accounts; }
    const SessionStore& Sessions() const { return m_sessions; }
    const FileStore& Files() const { return m_files; }

    ServiceConfig Config() const;
    void UpdateConfig(const std::function<void(ServiceConfig&)>& change);

    void SetCompany(const std::string& id, const std::string& name);
    std::string CompanyId() const;
    std::string CompanyName() const;
    void SetBaseUrl(const std::string& url);
    std::string BaseUrl() const;
    // Empties accounts, sessions, visitors, script and files; keeps the settings.
    void Reset();

    // Signs the account in: ends its older sessions (when so set), queues the start messages
    // (851, 8104, 8044, 804 of everyone signed in, the visitors present) and tells the others.
    std::string OpenSession(const Account& account, int status);
    // A colleague writes to every other signed-in operator of the company (825), signing in
    // (status 1) first when it has no session. False for an unknown operator.
    bool ColleagueSays(const std::string& operatorId, const std::string& text);
    void CloseSession(const std::string& sessionId);
    bool ChangeStatus(const std::string& sessionId, int status);

    MsgElement OperatorListMsg(const std::string& companyId, bool empty) const;
    MsgElement OperatorStatusMsg(const Account& account, int status) const;
    std::string OperatorListVersion() const { return "1"; }

    long long NextRandomId();
    // The one-time random id of a message send. The first use of an id is accepted and gets the
    // next id as its answer; the same id again for the same message (a retry after a lost
    // answer) is a duplicate, answered as before and not delivered again; for another message
    // the id is spent and refused.
    enum class RidUse { Fresh, Duplicate, Spent, Missing };
    RidUse UseRandomId(const std::string& sessionId, const std::string& rid, const std::string& messageKey,
                       long long& answer);
    std::string NewVerificationKey();
    // True when key was issued and code is what its picture showed; a key works once.
    bool TakeVerification(const std::string& key, const std::string& code);
    std::string FileServerAddress() const;  // the "fsu" of message 8104

private:
    std::atomic<bool> m_visitorAnswers{false};
    ServiceLog& m_log;
    AccountStore m_accounts;
    SessionStore m_sessions;
    VisitorRoom m_visitors;
    WorldScript m_script;
    FileStore m_files;
    ChannelVisitors m_channels;  // instant-messaging channel visitors
    ChannelScriptSteps m_channelSteps{m_channels};
    PublishedFiles m_published;

    mutable std::mutex m_lock;
    ServiceConfig m_config;
    std::string m_companyId;
    std::string m_companyName;
    std::string m_baseUrl;
    long long m_randomId = 100000;
    std::map<std::string, std::string> m_verification;  // key -> code
    CannedContent m_canned;
    bool m_cannedFilesListed = false;  // the common files list was filled from m_canned
    struct RidEntry {
        std::string messageKey;
        long long answer = 0;
    };
    std::map<std::string, RidEntry> m_ridLedger;  // session id + rid
};

}  // namespace testservice
