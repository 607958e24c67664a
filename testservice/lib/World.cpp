/*
 * Ties the service's sessions, accounts, visitors, channels and script into one state that request
 * handling and script steps work on. A login gathers start messages from these parts, creates the
 * session with them and then tells the company's other sessions; sign-out and status changes
 * follow the same path of changing the session store first and broadcasting afterwards. The fields
 * World keeps itself, such as configuration, company, base address, canned content, random ids and
 * verification keys, are guarded by m_lock, which is not recursive and is released before another
 * part is called.
 */
#include "World.h"

#include <atomic>

#include "FavouriteCommands.h"
#include "LinkFileCommands.h"
#include "SkillGroupCommands.h"

namespace testservice {

namespace {
constexpr int kMsgPeriod = 851;
constexpr int kFileServerAddr = 8104;
constexpr int kOperatorList = 8044;
constexpr int kOperatorStatus = 804;
// Bound on the issued keys that nobody has redeemed yet; see NewVerificationKey for what happens
// when it is reached.
constexpr size_t kMaxVerificationKeys = 1000;
}  // namespace

World::World(ServiceLog& log)
    : m_log(log),
      m_sessions(log),
      m_visitors(m_sessions, log),
      m_script(m_visitors, log),
      m_channels(m_sessions, log) {
    // Both callbacks capture this, so the World must stay at its address for as long as m_script
    // can call them.
    m_script.SetColleagueSay([this](const std::string& operatorId, const std::string& text) {
        return ColleagueSays(operatorId, text);
    });
    // send-picture and send-file: the visitor sends what the stand-in serves at the step's path.
    m_script.SetMoreSteps([this](const ScriptStep& step, const std::string& vid) -> std::optional<bool> {
        // These two actions are settled here, and even a false from SendFile is a definite answer.
        // Any other action goes to the channel steps, whose optional result is passed on
        // unchanged.
        if (step.action == "send-picture" || step.action == "send-file")
            return m_visitors.SendFile(vid, BaseUrl() + step.text, step.action == "send-picture");
        return m_channelSteps.Play(step, vid);
    });
}

// Lets an operator write to the other operators without a client of its own. False means that no
// account matches operatorId; having no recipients still counts as success.
bool World::ColleagueSays(const std::string& operatorId, const std::string& text) {
    const auto account = m_accounts.FindOperator(operatorId);
    if (!account) return false;
    bool signedIn = false;
    for (const auto& s : m_sessions.All()) signedIn = signedIn || s.operatorId == account->operatorId;
    // OpenSession announces the colleague's status 1 to the company, so that news is sent before
    // the message queued below.
    if (!signedIn) OpenSession(*account, 1);
    // The counter is shared by the whole process and Reset leaves it alone, so an id such as
    // "colleague-3" does not come up twice in one run.
    static std::atomic<long long> counter{0};
    MsgElement msg(825);
    msg.Attr("fid", account->operatorId)
        .Attr("ttp", 4)
        .Attr("skillID", std::string())
        .Attr("totype", "1")
        .Attr("chatMsgId", "colleague-" + std::to_string(++counter))
        .Text(text);
    for (const auto& s : m_sessions.All())
        if (s.companyId == account->companyId && s.operatorId != account->operatorId)
            m_sessions.QueueToSession(s.id, msg);
    m_log.Info("colleague " + account->operatorId + " wrote to the other operators");
    return true;
}

ServiceConfig World::Config() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_config;
}

// The callback runs while m_lock is held. It must not call Config(), BaseUrl() or another World
// method that takes the lock, or the thread blocks on itself.
void World::UpdateConfig(const std::function<void(ServiceConfig&)>& change) {
    std::lock_guard<std::mutex> guard(m_lock);
    change(m_config);
}

// The inner block ends the hold on m_lock before the rooms are called, so it is never held while
// waiting for a room's own lock.
void World::SetCompany(const std::string& id, const std::string& name) {
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_companyId = id;
        m_companyName = name;
    }
    m_visitors.SetCompany(id);
    m_channels.SetCompany(id);
}

std::string World::CompanyId() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_companyId;
}

std::string World::CompanyName() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_companyName;
}

void World::SetBaseUrl(const std::string& url) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_baseUrl = url;
}

std::string World::BaseUrl() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_baseUrl;
}

// Empties the running state but keeps the configuration, company, base address and m_randomId. As
// that counter runs on, ids given out before a reset are not handed out again after it.
void World::Reset() {
    m_script.Clear();
    m_visitors.Clear();
    m_channels.Clear();
    m_channelSteps.Clear();
    m_sessions.Clear();
    m_accounts.Clear();
    m_files.Clear();
    m_published.Clear();
    std::lock_guard<std::mutex> guard(m_lock);
    m_verification.clear();
    m_ridLedger.clear();
    m_canned = CannedContent();
    m_cannedFilesListed = false;
}

void World::SetCanned(CannedContent canned) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_canned = std::move(canned);
    // With the flag down, the next login that finds canned files sets the common file list anew.
    m_cannedFilesListed = false;
}

CannedContent World::Canned() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_canned;
}

std::string World::FileServerAddress() const {
    // The client appends "&name=..." directly, so the address ends where a parameter can follow.
    return BaseUrl() + "/FileServer/upload?";
}

// With empty set, the message still carries an opList element, just without entries. The list is
// put together as raw XML, which is why each text value is escaped by hand here.
MsgElement World::OperatorListMsg(const std::string& companyId, bool empty) const {
    MsgElement msg(kOperatorList);
    msg.Attr("cid", companyId).Attr("ver", OperatorListVersion());
    std::string list = "<opList>";
    if (!empty) {
        for (const auto& a : m_accounts.OfCompany(companyId)) {
            list += "<op oid=\"" + MsgElement::EscapeAttr(a.operatorId) + "\" gid=\"" +
                    MsgElement::EscapeAttr(a.groupId) + "\" otp=\"" + std::to_string(a.ptp) + "\" ona=\"" +
                    MsgElement::EscapeAttr(a.name) + "\" onn=\"" + MsgElement::EscapeAttr(a.nickName) +
                    "\" sid=\"" + MsgElement::EscapeAttr(a.skillIds) +
                    "\" osid=\"\" osoid=\"\" ccNo=\"\" avatarUrl=\"\"/>";
        }
    }
    list += "</opList>";
    msg.InnerXml(list);
    return msg;
}

MsgElement World::OperatorStatusMsg(const Account& account, int status) const {
    MsgElement msg(kOperatorStatus);
    msg.Attr("oid", account.operatorId)
        .Attr("gid", account.groupId)
        .Attr("otp", account.ptp)
        .Attr("ona", account.name)
        .Attr("em", "")
        .Attr("ph", "")
        .Attr("sta", status)
        .Attr("skillID", account.skillIds)
        .Attr("lot", "2")  // desktop client
        .Attr("opStatusTime", SessionStore::NowMs())
        .Attr("outsideSysId", "")
        .Attr("outsideOperId", "");
    return msg;
}

// The order matters: older sessions end first, the start messages are built next, then the session
// is created with them, and only then do the others hear of it. Returns the new session's id.
std::string World::OpenSession(const Account& account, int status) {
    const ServiceConfig config = Config();
    if (config.singleSessionPerOperator) {
        const size_t ended = m_sessions.EndOperator(account.operatorId, "", true);
        if (ended > 0) {
            m_log.Info("new login of " + account.operatorId + " ends " + std::to_string(ended) +
                       " older session(s)");
        }
    }
    std::vector<MsgElement> start;
    start.push_back(MsgElement(kMsgPeriod).Attr("period", config.pollPeriodSec));
    start.push_back(
        MsgElement(kFileServerAddr).Attr("cid", account.companyId).Attr("fsu", FileServerAddress()));
    // The groups first: the list replaces the client's groups, the operator list fills them.
    if (auto groups = SkillGroupCommands::Message(account.companyId)) start.push_back(*groups);
    start.push_back(OperatorListMsg(account.companyId, false));
    for (const auto& other : m_sessions.All()) {
        if (other.companyId != account.companyId) {
            continue;
        }
        if (auto otherAccount = m_accounts.FindOperator(other.operatorId)) {
            start.push_back(OperatorStatusMsg(*otherAccount, other.status));
        }
    }
    // The new session is not in the store yet, so the loop above cannot have reported it. Coming
    // last, this status also follows that of an older session of the same operator.
    start.push_back(OperatorStatusMsg(account, status));
    // Canned links and common files; the files list is filled once, later edits keep theirs.
    const CannedContent canned = Canned();
    for (MsgElement& msg : canned.StartMessages(BaseUrl())) start.push_back(std::move(msg));
    if (auto favourites = FavouriteCommands::StartMessage(*this, account.operatorId))
        start.push_back(std::move(*favourites));
    if (!canned.files.empty()) {
        bool fill = false;
        {
            std::lock_guard<std::mutex> guard(m_lock);
            // Test and set happen under one lock, so of two simultaneous logins only one gets fill
            // as true. The filling itself waits until the lock is released, because BaseUrl()
            // takes it again.
            fill = !m_cannedFilesListed;
            m_cannedFilesListed = true;
        }
        if (fill) LinkFileCommands::SetCommonFiles(*this, canned.CommonFileList(BaseUrl(), config.dataDir));
        MsgElement files(847);
        files.InnerXml(LinkFileCommands::FileListMsg(LinkFileCommands::CommonFiles(*this)));
        start.push_back(std::move(files));
    }

    std::string id;
    std::string appKey = "K" + m_sessions.NewId(15);
    // The visitors present, of the site and of the channels, are told to every new session, a
    // re-login's too: its client takes their chats up again.
    m_visitors.WithSnapshot([&](const std::vector<MsgElement>& visitors) {
        // Create runs inside both callbacks, so a visitor change comes either before the snapshot
        // or after the session exists, and is not lost in between. Calling a locking method of
        // m_visitors in here would deadlock.
        m_channels.WithSnapshot([&](const std::vector<MsgElement>& channelVisitors) {
            std::vector<MsgElement> all = start;
            all.insert(all.end(), visitors.begin(), visitors.end());
            all.insert(all.end(), channelVisitors.begin(), channelVisitors.end());
            id = m_sessions.Create(account, status, appKey, all);
        });
    });
    // The new session already has this status among its start messages, hence its id in the call.
    m_sessions.Broadcast(account.companyId, OperatorStatusMsg(account, status), id);
    m_log.Info("operator " + account.operatorId + " signed in with status " + std::to_string(status));
    return id;
}

void World::CloseSession(const std::string& sessionId) {
    // The session is looked up before it ends, since its operator and company are still needed for
    // the broadcast. If End reports false, nothing is announced.
    auto session = m_sessions.Find(sessionId);
    if (!session || !m_sessions.End(sessionId)) {
        return;
    }
    if (auto account = m_accounts.FindOperator(session->operatorId)) {
        m_sessions.Broadcast(session->companyId, OperatorStatusMsg(*account, 0));
    }
    m_log.Info("operator " + session->operatorId + " signed out");
}

// False means the session is unknown or the store did not take the status. A missing account only
// skips the broadcast; the change stands and the result is true.
bool World::ChangeStatus(const std::string& sessionId, int status) {
    auto session = m_sessions.Find(sessionId);
    if (!session || !m_sessions.SetStatus(sessionId, status)) {
        return false;
    }
    if (auto account = m_accounts.FindOperator(session->operatorId)) {
        m_sessions.Broadcast(session->companyId, OperatorStatusMsg(*account, status));
    }
    return true;
}

long long World::NextRandomId() {
    std::lock_guard<std::mutex> guard(m_lock);
    // UseRandomId draws from the same counter, so the two never give out the same number.
    return ++m_randomId;
}

// Ties a rid to the first message that uses it. With the counter at 7, rid "5" with key "a" is
// Fresh and answers 8; the same pair again is Duplicate and answers 8; rid "5" with key "b" is
// Spent, also with 8. An empty rid is Missing and leaves answer untouched.
World::RidUse World::UseRandomId(const std::string& sessionId, const std::string& rid,
                                 const std::string& messageKey, long long& answer) {
    if (rid.empty()) return RidUse::Missing;
    std::lock_guard<std::mutex> guard(m_lock);
    // The session id is part of the key, so two sessions can use the same rid independently. An
    // existing entry is left as it was.
    auto [it, fresh] = m_ridLedger.try_emplace(sessionId + "|" + rid);
    if (fresh) {
        it->second.messageKey = messageKey;
        it->second.answer = ++m_randomId;
        answer = it->second.answer;
        return RidUse::Fresh;
    }
    answer = it->second.answer;
    return it->second.messageKey == messageKey ? RidUse::Duplicate : RidUse::Spent;
}

std::string World::NewVerificationKey() {
    const std::string key = "VK" + m_sessions.NewId(14);
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_verification.size() >= kMaxVerificationKeys) {
        // At 1000 open keys the whole table is dropped, so keys issued earlier stop working and
        // the new one is the only entry.
        m_verification.clear();
    }
    // The code is copied at issue, so a later configuration change does not affect this key.
    // m_config is read directly because Config() would lock again.
    m_verification[key] = m_config.verificationCode;
    return key;
}

// A key is good for one try: it is erased after a wrong code too, and the client then needs a new
// one. An unknown key gives false.
bool World::TakeVerification(const std::string& key, const std::string& code) {
    std::lock_guard<std::mutex> guard(m_lock);
    auto it = m_verification.find(key);
    if (it == m_verification.end()) {
        return false;
    }
    const bool matches = it->second == code;
    m_verification.erase(it);
    return matches;
}

}  // namespace testservice
