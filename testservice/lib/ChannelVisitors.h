#pragma once
// The visitors who write through instant-messaging channels (WeChat and the others): they wait
// for an operator, chat, send texts and media, get the delivery results of the operators'
// messages and leave. Every change goes to the operators' sessions as the server messages the
// client reads.

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "MsgElement.h"
#include "ServiceLog.h"
#include "SessionStore.h"

namespace testservice {

struct ChannelVisitorProfile {
    std::string id;
    std::string channelType = "wechat";
    std::string account;  // the visitor's account in the channel ("im")
    std::string nickName;
    std::string tim = "tim-1";
    std::string roomId;  // a group chat
};

struct ChannelVisitorInfo {
    ChannelVisitorProfile profile;
    bool waiting = false;
    bool chatting = false;
    long long waitMs = 0;   // when the visitor began to wait
    long long startMs = 0;  // when the chat started
    std::string operatorId;
    std::string chatId;
    std::vector<std::string> transcript;  // what the visitor sent
};

class ChannelVisitors {
public:
    ChannelVisitors(SessionStore& sessions, ServiceLog& log);

    void SetCompany(const std::string& companyId);
    void Clear();

    // Waits for an operator (message 8042 to everyone of the company).
    bool Wait(const ChannelVisitorProfile& profile);
    // The chat starts with an operator (865 to everyone; "" takes the first signed in).
    bool StartChat(const std::string& vid, const std::string& operatorId, const std::string& opening);
    // A text of the visitor (864 to the chat's operator), as CDATA.
    bool Say(const std::string& vid, const std::string& text);
    // A picture of the visitor (8031 to the chat's operator).
    bool SendPicture(const std::string& vid, const std::string& url, int width, int height);
    // The delivery result of an operator's message (8161 to the chat's operator).
    bool Acknowledge(const std::string& vid, const std::string& chatMsgId, bool delivered,
                     const std::string& reason);
    // The chat ends (872 to the chat's operator).
    bool EndChat(const std::string& vid);
    // The visitor leaves the chat in the channel: 806 with person type 2 and the removal 8011
    // to everyone of the company; the visitor is forgotten.
    bool Leave(const std::string& vid);

    std::optional<ChannelVisitorInfo> Find(const std::string& vid) const;
    // The visitor whose channel account (or id) this is; "" when none.
    std::string IdOfAccount(const std::string& im) const;

    // The messages that tell a new session who waits and who chats (8042 and 865, the latter
    // without its opening text), handed to `f` while no visitor changes.
    void WithSnapshot(const std::function<void(const std::vector<MsgElement>&)>& f) const;

private:
    MsgElement Identity(int tp, const ChannelVisitorInfo& v) const;
    MsgElement WaitMsg(const ChannelVisitorInfo& v) const;
    MsgElement ChatMsg(const ChannelVisitorInfo& v, const std::string& opening) const;
    ChannelVisitorInfo* Chatting(const std::string& vid);

    SessionStore& m_sessions;
    ServiceLog& m_log;
    mutable std::mutex m_lock;
    std::string m_companyId;
    std::map<std::string, ChannelVisitorInfo> m_visitors;
    long long m_chatCounter = 0;
    long long m_msgCounter = 0;
};

}  // namespace testservice
