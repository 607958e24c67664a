#pragma once
// The visitors of the company's sites: they arrive, wait for an operator, chat and leave.
// Every change goes to the operators' sessions as the server messages the client reads.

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

// A page of a web visitor's trail on the site.
struct TrailPage {
    std::string url;
    std::string title;
};

// An order of a web visitor at the shop (the side panel's order history).
struct OrderRecord {
    std::string id;
    std::string goods;
    std::string amount;
    std::string state;
    std::string date;
};

struct VisitorProfile {
    std::string id;
    std::string name;
    std::string ip = "127.0.0.1";
    std::string country;
    std::string province;
    std::string city;
    std::string language = "en";
    std::string enterUrl;
    std::string channelType = "web";
    // The visitor's browser and system (the client information of the side panel's trace).
    std::string browser;
    std::string system;
    // The pages the visitor opened on the site, oldest first, a minute apart, the last one on
    // arrival: each goes to the operators as a trail message (817).
    std::vector<TrailPage> trail;
    // The visitor's orders, newest first.
    std::vector<OrderRecord> orders;
};

enum class VisitorState { Browsing, Waiting, Chatting };

// One message of a running chat, with the id and time its delivery to the operator carried.
struct ChatLine {
    bool fromVisitor = true;
    std::string operatorId;  // the author of an operator's message
    std::string text;
    std::string chatMsgId;
    long long tm = 0;
};

struct VisitorInfo {
    VisitorProfile profile;
    VisitorState state = VisitorState::Browsing;
    std::string operatorId;  // owner of the running chat
    std::string chatId;
    long long enterMs = 0;
    long long waitMs = 0;
    long long chatMs = 0;
    long long chatOrder = 0;              // SessionStore::NextOrder() at the chat's start
    std::vector<std::string> transcript;  // "visitor: ..." and "<operator id>: ..." lines
    std::vector<ChatLine> said;           // the running chat's messages
    std::string offeredTo;                // the colleague a transfer of the chat is offered to
};

class VisitorRoom {
public:
    VisitorRoom(SessionStore& sessions, ServiceLog& log);

    void SetCompany(const std::string& companyId);
    void Clear();

    bool Arrive(const VisitorProfile& profile);
    bool Wait(const std::string& vid);
    // operatorId "" or "any": the first operator online (status 1, 12 or 13), else any signed in.
    bool StartChat(const std::string& vid, const std::string& operatorId, const std::string& opening);
    bool Say(const std::string& vid, const std::string& text);
    // The AI's attention hint for the operator of a chatting visitor (an 8266 with "ty" 2 about the
    // visitor's last message).
    bool AiTip(const std::string& vid, const std::string& operatorTip);
    // The chatting visitor sends a picture or a file that lies at the address (an 835 from the
    // visitor's side); its name is the address's last path component.
    bool SendFile(const std::string& vid, const std::string& address, bool picture);
    // chatMsgId: the client's id of the message; "" gives it one of the room's.
    bool OperatorSay(const std::string& vid, const std::string& operatorId, const std::string& text,
                     const std::string& chatMsgId = "");
    bool EndChat(const std::string& vid, const std::string& operatorId);
    // The visitor's ended chats, oldest first, each as the visitor was when it ended.
    std::vector<VisitorInfo> EndedChats(const std::string& vid) const;
    bool Leave(const std::string& vid);

    // ---- Exchanges of a chat between operators ----
    // The chat of `vid` owned by `from` goes to `to`: every session is told of the new owner
    // (802). False when `from` does not own a running chat of the visitor.
    bool TransferOwner(const std::string& vid, const std::string& from, const std::string& to);
    // A transfer of the chat that `from` owns is offered to `to`; false when `from` owns none.
    bool OfferTransfer(const std::string& vid, const std::string& from, const std::string& to);
    // Takes the offer made to `to`: the operator who made it, "" when there is none.
    std::string TakeOffer(const std::string& vid, const std::string& to);
    // `watcher` monitors `target`: what is said in the target's chats from now on is copied to
    // the watcher (814). Off again with on = false.
    void Watch(const std::string& watcher, const std::string& target, bool on);

    std::optional<VisitorInfo> Find(const std::string& vid) const;
    std::vector<VisitorInfo> All() const;

    // Runs f with the messages that show the present visitors to a new session, under the
    // room's lock, so no visitor change can fall between the snapshot and the session.
    void WithSnapshot(const std::function<void(const std::vector<MsgElement>&)>& f) const;

private:
    MsgElement SurferMsg(const VisitorInfo& v) const;
    MsgElement WaitMsg(const VisitorInfo& v) const;
    MsgElement ChatStartMsg(const VisitorInfo& v, const std::string& opening) const;
    // The client information (859) and the trail (817, oldest page first) of a web visitor.
    std::vector<MsgElement> TraceMsgs(const VisitorInfo& v) const;
    std::string PickOperator(const std::string& wanted) const;
    // The copies of one message of the chat to the operators who monitor its owner.
    void CopyToWatchers(const VisitorInfo& v, bool fromVisitor, const std::string& chatMsgId,
                        const std::string& text);

    SessionStore& m_sessions;
    ServiceLog& m_log;
    mutable std::mutex m_lock;
    std::string m_companyId;
    std::map<std::string, VisitorInfo> m_visitors;
    long long m_chatCounter = 0;
    long long m_msgCounter = 0;
    std::map<std::string, std::vector<std::string>> m_watchers;  // watched operator -> watchers
    std::map<std::string, std::vector<VisitorInfo>> m_ended;     // visitor -> ended chats
};

}  // namespace testservice
