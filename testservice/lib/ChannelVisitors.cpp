#include "ChannelVisitors.h"

namespace testservice {

namespace {
constexpr int kImInfo = 865;
constexpr int kImText = 864;
constexpr int kImPicture = 8031;
constexpr int kImAck = 8161;
constexpr int kImEnd = 872;
constexpr int kPersonLeft = 806;
constexpr int kLeftChannelChat = 2;  // the person type of a channel visitor who left the chat
constexpr int kRemoveVisitor = 8011;
constexpr int kImWait = 8042;
}  // namespace

ChannelVisitors::ChannelVisitors(SessionStore& sessions, ServiceLog& log)
    : m_sessions(sessions), m_log(log) {}

void ChannelVisitors::SetCompany(const std::string& companyId) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_companyId = companyId;
}

void ChannelVisitors::Clear() {
    std::lock_guard<std::mutex> guard(m_lock);
    m_visitors.clear();
}

MsgElement ChannelVisitors::Identity(int tp, const ChannelVisitorInfo& v) const {
    MsgElement msg(tp);
    msg.Attr("vid", v.profile.id)
        .Attr("im", v.profile.account)
        .Attr("imtp", v.profile.channelType)
        .Attr("tim", v.profile.tim)
        .Attr("nickName", v.profile.nickName);
    return msg;
}

ChannelVisitorInfo* ChannelVisitors::Chatting(const std::string& vid) {
    auto it = m_visitors.find(vid);
    if (it == m_visitors.end() || !it->second.chatting) {
        m_log.Info("channel visitor " + vid + " is not chatting");
        return nullptr;
    }
    return &it->second;
}

bool ChannelVisitors::Wait(const ChannelVisitorProfile& profile) {
    if (profile.id.empty()) return false;
    std::lock_guard<std::mutex> guard(m_lock);
    ChannelVisitorInfo& v = m_visitors[profile.id];
    v.profile = profile;
    v.waiting = true;
    v.waitMs = SessionStore::NowMs();
    m_sessions.Broadcast(m_companyId, WaitMsg(v));
    m_log.Info("channel visitor " + profile.id + " waits");
    return true;
}

bool ChannelVisitors::StartChat(const std::string& vid, const std::string& operatorId,
                                const std::string& opening) {
    std::lock_guard<std::mutex> guard(m_lock);
    auto it = m_visitors.find(vid);
    if (it == m_visitors.end() || it->second.chatting) return false;
    std::string owner = operatorId;
    if (owner.empty()) {
        for (const auto& s : m_sessions.All())
            if (s.companyId == m_companyId) owner = s.operatorId;
    }
    if (owner.empty()) return false;
    ChannelVisitorInfo& v = it->second;
    v.waiting = false;
    v.chatting = true;
    v.operatorId = owner;
    v.chatId = "imchat-" + std::to_string(++m_chatCounter);
    v.startMs = SessionStore::NowMs();
    m_sessions.Broadcast(m_companyId, ChatMsg(v, opening));
    return true;
}

MsgElement ChannelVisitors::WaitMsg(const ChannelVisitorInfo& v) const {
    MsgElement msg = Identity(kImWait, v);
    msg.Attr("vtp", 3).Attr("wtm", v.waitMs).Attr("etm", v.waitMs);
    return msg;
}

MsgElement ChannelVisitors::ChatMsg(const ChannelVisitorInfo& v, const std::string& opening) const {
    MsgElement msg = Identity(kImInfo, v);
    msg.Attr("oid", v.operatorId)
        .Attr("mid", v.chatId)
        .Attr("q", opening)
        .Attr("stm", v.startMs)
        .Attr("etm", v.startMs)
        .Attr("tms", 1)
        .Attr("roomId", v.profile.roomId)
        .Attr("supQuote", "1")
        .Attr("supRevoke", "1")
        .Attr("revokeLimitSeconds", 120);
    return msg;
}

void ChannelVisitors::WithSnapshot(const std::function<void(const std::vector<MsgElement>&)>& f) const {
    std::lock_guard<std::mutex> guard(m_lock);
    std::vector<MsgElement> msgs;
    for (const auto& [vid, v] : m_visitors) {
        if (v.chatting)
            msgs.push_back(ChatMsg(v, ""));
        else if (v.waiting)
            msgs.push_back(WaitMsg(v));
    }
    f(msgs);
}

bool ChannelVisitors::Say(const std::string& vid, const std::string& text) {
    std::lock_guard<std::mutex> guard(m_lock);
    ChannelVisitorInfo* v = Chatting(vid);
    if (!v) return false;
    v->transcript.push_back("visitor: " + text);
    MsgElement msg = Identity(kImText, *v);
    // The service wraps channel texts in CDATA; a "]]>" inside is split over two sections.
    std::string cdata = "<![CDATA[";
    for (size_t p = 0;;) {
        const size_t q = text.find("]]>", p);
        if (q == std::string::npos) {
            cdata += text.substr(p);
            break;
        }
        cdata += text.substr(p, q - p) + "]]]]><![CDATA[>";
        p = q + 3;
    }
    cdata += "]]>";
    msg.Attr("chatMsgId", "im-" + std::to_string(++m_msgCounter)).InnerXml(cdata);
    m_sessions.QueueToOperator(v->operatorId, msg);
    return true;
}

bool ChannelVisitors::SendPicture(const std::string& vid, const std::string& url, int width, int height) {
    std::lock_guard<std::mutex> guard(m_lock);
    ChannelVisitorInfo* v = Chatting(vid);
    if (!v) return false;
    v->transcript.push_back("visitor: [picture] " + url);
    MsgElement msg = Identity(kImPicture, *v);
    msg.Attr("url", url)
        .Attr("width", width)
        .Attr("height", height)
        .Attr("chatMsgId", "im-" + std::to_string(++m_msgCounter));
    m_sessions.QueueToOperator(v->operatorId, msg);
    return true;
}

std::string ChannelVisitors::IdOfAccount(const std::string& im) const {
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_visitors.count(im)) return im;
    for (const auto& [id, v] : m_visitors)
        if (!im.empty() && v.profile.account == im) return id;
    return {};
}

bool ChannelVisitors::Acknowledge(const std::string& vid, const std::string& chatMsgId, bool delivered,
                                  const std::string& reason) {
    std::lock_guard<std::mutex> guard(m_lock);
    auto it = m_visitors.find(vid);
    if (it == m_visitors.end() || it->second.operatorId.empty()) return false;
    MsgElement msg(kImAck);
    msg.Attr("status", delivered ? "0" : "1")
        .Attr("chatMsgId", chatMsgId)
        .Attr("msgId", it->second.chatId)
        .Attr("vid", it->second.profile.account.empty() ? vid : it->second.profile.account)
        .Attr("errorMsg", reason);
    m_sessions.QueueToOperator(it->second.operatorId, msg);
    return true;
}

bool ChannelVisitors::EndChat(const std::string& vid) {
    std::lock_guard<std::mutex> guard(m_lock);
    ChannelVisitorInfo* v = Chatting(vid);
    if (!v) return false;
    MsgElement msg(kImEnd);
    msg.Attr("vid", vid);
    m_sessions.QueueToOperator(v->operatorId, msg);
    v->chatting = false;
    v->waiting = false;
    return true;
}

bool ChannelVisitors::Leave(const std::string& vid) {
    std::lock_guard<std::mutex> guard(m_lock);
    auto it = m_visitors.find(vid);
    if (it == m_visitors.end()) return false;
    MsgElement left(kPersonLeft);
    left.Attr("id", vid).Attr("ptp", kLeftChannelChat).Attr("type", "");
    m_sessions.Broadcast(m_companyId, left);
    MsgElement removed(kRemoveVisitor);
    removed.Attr("vid", vid);
    m_sessions.Broadcast(m_companyId, removed);
    m_visitors.erase(it);
    m_log.Info("channel visitor " + vid + " leaves");
    return true;
}

std::optional<ChannelVisitorInfo> ChannelVisitors::Find(const std::string& vid) const {
    std::lock_guard<std::mutex> guard(m_lock);
    auto it = m_visitors.find(vid);
    if (it == m_visitors.end()) return std::nullopt;
    return it->second;
}

}  // namespace testservice
