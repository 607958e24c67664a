#pragma once
// The stand-in's chat histories and the history command (3044): per visitor, the chats the
// service remembers, answered in the JSON form ("formatType=json") or the XML form (any other
// format). Tests and the demo world put histories in with Set.

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "CommandTable.h"

namespace testservice {

class World;
struct VisitorInfo;

// One message or chat event of a history.
struct HistoryRecord {
    // "operator", "visitor", "system", "robot", "assistant", "mass", or a chat event: "join",
    // "exitjoin", "insert", "exitinsert", "offline".
    std::string sender = "visitor";
    // "text", "image", "link", "file", "voice", "video", "news".
    std::string msgType = "text";
    std::string text;
    std::string chatMsgId;
    long long tm = 0;
    std::string oid;   // author of operator records and chat events
    std::string name;  // author name of chat events and robots
    std::string url;
    std::string title;
    int width = 0;
    int height = 0;
    std::string fileId;
    std::string fileName;
    int fileSize = 0;
    bool revoked = false;
    std::string revokeName;
    std::string revokeTime;
};

struct HistoryChat {
    std::string mid;
    std::string oid;
    std::string ona;
    std::vector<HistoryRecord> records;
};

class AgentHistoryStore {
public:
    static AgentHistoryStore& Instance();
    void Set(const std::string& visitorId, std::vector<HistoryChat> chats, bool moreHistory = false);
    void Clear();

    // The answer of the history command for a visitor; `also` stands in place of the chats of
    // its ids, or after the others.
    std::string JsonReply(const std::string& visitorId, const std::vector<HistoryChat>& also = {}) const;
    std::string XmlReply(const std::string& visitorId, const std::vector<HistoryChat>& also = {}) const;

private:
    struct Entry {
        std::vector<HistoryChat> chats;
        bool more = false;
    };
    Entry With(const std::string& visitorId, const std::vector<HistoryChat>& also) const;
    mutable std::mutex m_lock;
    std::map<std::string, Entry> m_visitors;
};

// The running chat of the visitor so far (its messages at the room, with the ids and times they
// were delivered with), as a chat of its history.
HistoryChat RunningChatHistory(const World& world, const VisitorInfo& visitor);

// 3044. A chat that began before the asking session signed in (a client taking its chats up
// again after a restart) is answered with what was said in it so far: that client holds none of
// it. A client that was there when the chat began has it and gets only the chats before.
class AgentCommandsHistory {
public:
    static void Register(CommandTable& table);
};

}  // namespace testservice
