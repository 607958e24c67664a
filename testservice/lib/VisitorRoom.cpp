#include "VisitorRoom.h"

#include "LoginHash.h"

namespace testservice {

namespace {

// Types of the visitor messages the room sends.
constexpr int kWaitForAccept = 801;
constexpr int kChaterInfo = 802;
constexpr int kSurferInfo = 803;
constexpr int kRoomPersonLeft = 806;
constexpr int kChaterToOperator = 813;
constexpr int kVisitorSentFile = 835;
constexpr int kMonitorCopy = 814;
// Person types of a monitor copy's sides.
constexpr int kPersonVisitor = 2;
constexpr int kPersonOperator = 4;
constexpr int kRemoveVisitor = 8011;
constexpr int kTrailPage = 817;
constexpr int kClientInfo = 859;
constexpr long long kTrailStepMs = 60000;

// Person types of the leave message: 0 the chat ended, 1 left without a chat, 2 left a chat.
constexpr int kLeftChatEnded = 0;
constexpr int kLeftNoChat = 1;
constexpr int kLeftDuringChat = 2;

bool IsOnline(int status) {
    return status == 1 || status == 12 || status == 13;
}

}  // namespace

VisitorRoom::VisitorRoom(SessionStore& sessions, ServiceLog& log) : m_sessions(sessions), m_log(log) {}

void VisitorRoom::SetCompany(const std::string& companyId) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_companyId = companyId;
}

void VisitorRoom::Clear() {
    std::lock_guard<std::mutex> guard(m_lock);
    m_visitors.clear();
    m_ended.clear();
}

MsgElement VisitorRoom::SurferMsg(const VisitorInfo& v) const {
    MsgElement msg(kSurferInfo);
    msg.Attr("vid", v.profile.id)
        .Attr("vna", v.profile.name)
        .Attr("vtp", 3)
        .Attr("etm", v.enterMs)
        .Attr("ip", v.profile.ip)
        .Attr("cou", v.profile.country)
        .Attr("pvc", v.profile.province)
        .Attr("ct", v.profile.city)
        .Attr("lan", v.profile.language)
        .Attr("ckid", "ck-" + v.profile.id)
        .Attr("tms", 1)
        .Attr("channelType", v.profile.channelType)
        .Attr("isVip", "0");
    return msg;
}

MsgElement VisitorRoom::WaitMsg(const VisitorInfo& v) const {
    MsgElement msg(kWaitForAccept);
    msg.Attr("vid", v.profile.id)
        .Attr("vtp", 3)
        .Attr("vna", v.profile.name)
        .Attr("etm", v.enterMs)
        .Attr("wtm", v.waitMs)
        .Attr("ip", v.profile.ip)
        .Attr("cou", v.profile.country)
        .Attr("pvc", v.profile.province)
        .Attr("ct", v.profile.city)
        .Attr("lan", v.profile.language)
        .Attr("ckid", "ck-" + v.profile.id)
        .Attr("tms", 1)
        .Attr("channelType", v.profile.channelType)
        .Attr("isVip", "0")
        .Attr("enterUrl", v.profile.enterUrl);
    return msg;
}

MsgElement VisitorRoom::ChatStartMsg(const VisitorInfo& v, const std::string& opening) const {
    MsgElement msg(kChaterInfo);
    msg.Attr("vid", v.profile.id)
        .Attr("vtp", 3)
        .Attr("vna", v.profile.name)
        .Attr("oid", v.operatorId)
        .Attr("stm", v.chatMs)
        .Attr("etm", v.enterMs)
        .Attr("ip", v.profile.ip)
        .Attr("cou", v.profile.country)
        .Attr("pvc", v.profile.province)
        .Attr("ct", v.profile.city)
        .Attr("lan", v.profile.language)
        .Attr("enterUrl", v.profile.enterUrl)
        .Attr("ckid", "ck-" + v.profile.id)
        .Attr("tms", 1)
        .Attr("mid", v.chatId)
        .Attr("q", opening)
        .Attr("poid", "")
        .Attr("channelType", v.profile.channelType)
        .Attr("atf", opening.empty() ? "0" : "1")
        .Attr("supQuote", "0")
        .Attr("supRevoke", "1")
        .Attr("revokeLimitSeconds", 120);
    return msg;
}

std::vector<MsgElement> VisitorRoom::TraceMsgs(const VisitorInfo& v) const {
    std::vector<MsgElement> out;
    if (!v.profile.browser.empty() || !v.profile.system.empty()) {
        MsgElement info(kClientInfo);
        info.Attr("vid", v.profile.id)
            .Attr("browser", v.profile.browser)
            .Attr("opsys", v.profile.system)
            .Attr("screen", "1920*1080");
        out.push_back(info);
    }
    const auto& trail = v.profile.trail;
    for (size_t i = 0; i < trail.size(); ++i) {
        const long long visit = v.enterMs - static_cast<long long>(trail.size() - 1 - i) * kTrailStepMs;
        MsgElement page(kTrailPage);
        page.Attr("vid", v.profile.id)
            .Attr("act", 0)
            .Attr("url", trail[i].url)
            .Attr("na", trail[i].title)
            .Attr("etm", visit)
            .Attr("ref", i == 0 ? std::string() : trail[i - 1].url);
        out.push_back(page);
    }
    return out;
}

std::string VisitorRoom::PickOperator(const std::string& wanted) const {
    const auto sessions = m_sessions.All();
    if (!wanted.empty() && wanted != "any") {
        for (const auto& s : sessions) {
            if (s.operatorId == wanted || s.account == wanted) {
                return s.operatorId;
            }
        }
        return {};
    }
    for (const auto& s : sessions) {
        if (s.companyId == m_companyId && IsOnline(s.status)) {
            return s.operatorId;
        }
    }
    for (const auto& s : sessions) {
        if (s.companyId == m_companyId) {
            return s.operatorId;
        }
    }
    return {};
}

bool VisitorRoom::Arrive(const VisitorProfile& profile) {
    if (profile.id.empty()) {
        m_log.Warn("visitor without id cannot arrive");
        return false;
    }
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_visitors.count(profile.id)) {
        m_log.Info("visitor " + profile.id + " is already on the site");
        return false;
    }
    VisitorInfo v;
    v.profile = profile;
    v.enterMs = SessionStore::NowMs();
    m_visitors[profile.id] = v;
    m_sessions.Broadcast(m_companyId, SurferMsg(v));
    for (const MsgElement& msg : TraceMsgs(v)) m_sessions.Broadcast(m_companyId, msg);
    m_log.Info("visitor " + profile.id + " arrives");
    return true;
}

bool VisitorRoom::Wait(const std::string& vid) {
    std::lock_guard<std::mutex> guard(m_lock);
    auto it = m_visitors.find(vid);
    if (it == m_visitors.end() || it->second.state != VisitorState::Browsing) {
        m_log.Info("visitor " + vid + " cannot start waiting (absent or not browsing)");
        return false;
    }
    it->second.state = VisitorState::Waiting;
    it->second.waitMs = SessionStore::NowMs();
    m_sessions.Broadcast(m_companyId, WaitMsg(it->second));
    m_log.Info("visitor " + vid + " waits for an operator");
    return true;
}

bool VisitorRoom::StartChat(const std::string& vid, const std::string& operatorId,
                            const std::string& opening) {
    std::lock_guard<std::mutex> guard(m_lock);
    auto it = m_visitors.find(vid);
    if (it == m_visitors.end() || it->second.state == VisitorState::Chatting) {
        m_log.Info("visitor " + vid + " cannot start a chat (absent or chatting)");
        return false;
    }
    const std::string owner = PickOperator(operatorId);
    if (owner.empty()) {
        m_log.Info("no operator signed in to chat with visitor " + vid);
        return false;
    }
    VisitorInfo& v = it->second;
    v.state = VisitorState::Chatting;
    v.operatorId = owner;
    v.chatId = "chat-" + std::to_string(++m_chatCounter);
    v.chatMs = SessionStore::NowMs();
    v.chatOrder = SessionStore::NextOrder();
    v.said.clear();
    if (!opening.empty()) {
        v.transcript.push_back("visitor: " + opening);
        v.said.push_back(ChatLine{true, "", opening, "vq-" + v.chatId, v.chatMs});
    }
    m_sessions.Broadcast(m_companyId, ChatStartMsg(v, opening));
    m_log.Info("visitor " + vid + " chats with " + owner + " in " + v.chatId);
    return true;
}

bool VisitorRoom::Say(const std::string& vid, const std::string& text) {
    std::lock_guard<std::mutex> guard(m_lock);
    auto it = m_visitors.find(vid);
    if (it == m_visitors.end() || it->second.state != VisitorState::Chatting) {
        m_log.Info("visitor " + vid + " is not chatting; nothing said");
        return false;
    }
    VisitorInfo& v = it->second;
    v.transcript.push_back("visitor: " + text);
    const std::string chatMsgId = "vm-" + std::to_string(++m_msgCounter);
    v.said.push_back(ChatLine{true, "", text, chatMsgId, SessionStore::NowMs()});
    MsgElement msg(kChaterToOperator);
    msg.Attr("fid", vid).Attr("chatMsgId", chatMsgId).Text(text);
    m_sessions.QueueToOperator(v.operatorId, msg);
    CopyToWatchers(v, true, chatMsgId, text);
    return true;
}

bool VisitorRoom::SendFile(const std::string& vid, const std::string& address, bool picture) {
    std::lock_guard<std::mutex> guard(m_lock);
    auto it = m_visitors.find(vid);
    if (it == m_visitors.end() || it->second.state != VisitorState::Chatting) {
        m_log.Info("visitor " + vid + " is not chatting; nothing sent");
        return false;
    }
    const std::string path = address.substr(0, address.find_first_of("?#"));
    const std::string name = path.substr(path.find_last_of('/') + 1);
    if (name.empty()) {
        m_log.Warn("visitor " + vid + ": no file name in the address; nothing sent");
        return false;
    }
    VisitorInfo& v = it->second;
    v.transcript.push_back(std::string("visitor: [") + (picture ? "picture" : "file") + "] " + name);
    const std::string chatMsgId = "vm-" + std::to_string(++m_msgCounter);
    MsgElement msg(kVisitorSentFile);
    msg.Attr("ptp", 2)
        .Attr("pid", vid)
        .Attr("fid", chatMsgId)
        .Attr("fna", name)
        .Attr("furl", address)
        .Attr("fsz", 0)
        .Attr("act", picture ? 1 : 0)
        .Attr("chatMsgId", chatMsgId)
        .Attr("thumbImageUrl", picture ? address : std::string());
    m_sessions.QueueToOperator(v.operatorId, msg);
    return true;
}

bool VisitorRoom::AiTip(const std::string& vid, const std::string& operatorTip) {
    std::lock_guard<std::mutex> guard(m_lock);
    auto it = m_visitors.find(vid);
    if (it == m_visitors.end() || it->second.state != VisitorState::Chatting) {
        m_log.Info("visitor " + vid + " is not chatting; no AI tip");
        return false;
    }
    // The tip answers the visitor's message before it.
    const long long tipNumber = ++m_msgCounter;
    MsgElement msg(8266);
    msg.Attr("vid", vid)
        .Attr("mid", "ai-" + std::to_string(tipNumber))
        .Attr("chatMsgId", "vm-" + std::to_string(tipNumber - 1))
        .Attr("ty", "2")
        .Attr("opTip", LoginHash::UrlEncode(operatorTip));
    m_sessions.QueueToOperator(it->second.operatorId, msg);
    return true;
}

bool VisitorRoom::OperatorSay(const std::string& vid, const std::string& operatorId, const std::string& text,
                              const std::string& chatMsgId) {
    std::lock_guard<std::mutex> guard(m_lock);
    auto it = m_visitors.find(vid);
    if (it == m_visitors.end() || it->second.state != VisitorState::Chatting ||
        it->second.operatorId != operatorId) {
        m_log.Warn("operator " + operatorId + " writes to visitor " + vid + " outside a chat of theirs");
        return false;
    }
    it->second.transcript.push_back(operatorId + ": " + text);
    const std::string id = "om-" + std::to_string(++m_msgCounter);
    it->second.said.push_back(
        ChatLine{false, operatorId, text, chatMsgId.empty() ? id : chatMsgId, SessionStore::NowMs()});
    CopyToWatchers(it->second, false, id, text);
    return true;
}

std::vector<VisitorInfo> VisitorRoom::EndedChats(const std::string& vid) const {
    std::lock_guard<std::mutex> guard(m_lock);
    const auto it = m_ended.find(vid);
    return it == m_ended.end() ? std::vector<VisitorInfo>{} : it->second;
}

bool VisitorRoom::EndChat(const std::string& vid, const std::string& operatorId) {
    std::lock_guard<std::mutex> guard(m_lock);
    auto it = m_visitors.find(vid);
    if (it == m_visitors.end() || it->second.state != VisitorState::Chatting ||
        (!operatorId.empty() && it->second.operatorId != operatorId)) {
        m_log.Warn("chat of visitor " + vid + " cannot be closed by " + operatorId);
        return false;
    }
    VisitorInfo& v = it->second;
    MsgElement msg(kRoomPersonLeft);
    msg.Attr("id", vid).Attr("ptp", kLeftChatEnded).Attr("type", "");
    m_sessions.Broadcast(m_companyId, msg);
    m_log.Info("chat " + v.chatId + " of visitor " + vid + " ends");
    m_ended[vid].push_back(v);
    v.state = VisitorState::Browsing;
    v.operatorId.clear();
    v.chatId.clear();
    v.said.clear();
    return true;
}

bool VisitorRoom::Leave(const std::string& vid) {
    std::lock_guard<std::mutex> guard(m_lock);
    auto it = m_visitors.find(vid);
    if (it == m_visitors.end()) {
        m_log.Info("visitor " + vid + " is not on the site");
        return false;
    }
    const bool chatting = it->second.state == VisitorState::Chatting;
    if (chatting) m_ended[vid].push_back(it->second);
    MsgElement left(kRoomPersonLeft);
    left.Attr("id", vid).Attr("ptp", chatting ? kLeftDuringChat : kLeftNoChat).Attr("type", "");
    m_sessions.Broadcast(m_companyId, left);
    MsgElement removed(kRemoveVisitor);
    removed.Attr("vid", vid);
    m_sessions.Broadcast(m_companyId, removed);
    m_visitors.erase(it);
    m_log.Info("visitor " + vid + " leaves");
    return true;
}

// ---- Exchanges of a chat between operators ----

bool VisitorRoom::TransferOwner(const std::string& vid, const std::string& from, const std::string& to) {
    std::lock_guard<std::mutex> guard(m_lock);
    auto it = m_visitors.find(vid);
    if (it == m_visitors.end() || it->second.state != VisitorState::Chatting ||
        it->second.operatorId != from || to.empty()) {
        m_log.Warn("chat of visitor " + vid + " cannot go from " + from + " to " + to);
        return false;
    }
    it->second.operatorId = to;
    m_sessions.Broadcast(m_companyId, ChatStartMsg(it->second, ""));
    m_log.Info("chat " + it->second.chatId + " of visitor " + vid + " goes from " + from + " to " + to);
    return true;
}

bool VisitorRoom::OfferTransfer(const std::string& vid, const std::string& from, const std::string& to) {
    std::lock_guard<std::mutex> guard(m_lock);
    auto it = m_visitors.find(vid);
    if (it == m_visitors.end() || it->second.state != VisitorState::Chatting || it->second.operatorId != from)
        return false;
    it->second.offeredTo = to;
    return true;
}

std::string VisitorRoom::TakeOffer(const std::string& vid, const std::string& to) {
    std::lock_guard<std::mutex> guard(m_lock);
    auto it = m_visitors.find(vid);
    if (it == m_visitors.end() || to.empty() || it->second.offeredTo != to) return "";
    it->second.offeredTo.clear();
    return it->second.operatorId;
}

void VisitorRoom::Watch(const std::string& watcher, const std::string& target, bool on) {
    std::lock_guard<std::mutex> guard(m_lock);
    std::vector<std::string>& watchers = m_watchers[target];
    std::erase(watchers, watcher);
    if (on && !watcher.empty() && watcher != target) watchers.push_back(watcher);
    m_log.Info("operator " + watcher + (on ? " monitors " : " stops monitoring ") + target);
}

void VisitorRoom::CopyToWatchers(const VisitorInfo& v, bool fromVisitor, const std::string& chatMsgId,
                                 const std::string& text) {
    const auto it = m_watchers.find(v.operatorId);
    if (it == m_watchers.end()) return;
    MsgElement copy(kMonitorCopy);
    copy.Attr("fid", fromVisitor ? v.profile.id : v.operatorId)
        .Attr("ftp", fromVisitor ? kPersonVisitor : kPersonOperator)
        .Attr("tid", fromVisitor ? v.operatorId : v.profile.id)
        .Attr("ttp", fromVisitor ? kPersonOperator : kPersonVisitor)
        .Attr("chatMsgId", chatMsgId)
        .Attr("type", "0")
        .Text(text);
    for (const std::string& watcher : it->second) m_sessions.QueueToOperator(watcher, copy);
}

std::optional<VisitorInfo> VisitorRoom::Find(const std::string& vid) const {
    std::lock_guard<std::mutex> guard(m_lock);
    auto it = m_visitors.find(vid);
    if (it == m_visitors.end()) {
        return std::nullopt;
    }
    return it->second;
}

std::vector<VisitorInfo> VisitorRoom::All() const {
    std::lock_guard<std::mutex> guard(m_lock);
    std::vector<VisitorInfo> out;
    for (const auto& entry : m_visitors) {
        out.push_back(entry.second);
    }
    return out;
}

void VisitorRoom::WithSnapshot(const std::function<void(const std::vector<MsgElement>&)>& f) const {
    std::lock_guard<std::mutex> guard(m_lock);
    std::vector<MsgElement> msgs;
    for (const auto& [vid, v] : m_visitors) {
        msgs.push_back(SurferMsg(v));
        if (v.state == VisitorState::Waiting) {
            msgs.push_back(WaitMsg(v));
        } else if (v.state == VisitorState::Chatting) {
            msgs.push_back(ChatStartMsg(v, ""));
        }
        for (MsgElement& msg : TraceMsgs(v)) msgs.push_back(std::move(msg));
    }
    f(msgs);
}

}  // namespace testservice
