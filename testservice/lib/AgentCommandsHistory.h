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

    // The answer of the history command for a visitor.
    std::string JsonReply(const std::string& visitorId) const;
    std::string XmlReply(const std::string& visitorId) const;

private:
    struct Entry {
        std::vector<HistoryChat> chats;
        bool more = false;
    };
    mutable std::mutex m_lock;
    std::map<std::string, Entry> m_visitors;
};

class AgentCommandsHistory {
public:
    static void Register(CommandTable& table);
};

}  // namespace testservice
