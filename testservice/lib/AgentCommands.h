#pragma once
// The agent's requests beside chat messages: taking over (3009) and joining (356) chats, the
// FAQ-file request (358), chat and call counts (3116), questionnaire
// and information form (3010, 3011), news and mini-program sends to channel visitors (3023,
// 3072), the assistant switch (3045), withdrawal (3046), the emoticon-set query (3026) and the
// automatic search (3056).

#include <map>
#include <mutex>
#include <string>

#include "CommandTable.h"

namespace testservice {

// The knowledge-list files the stand-in hands out (process-wide, as the tests set them): a FAQ
// file request (358) whose time stamp is not the file's version is answered by a FAQ-file
// message (863) naming the file, stored in the file server.
class KnowledgeFileStore {
public:
    static KnowledgeFileStore& Instance();
    void Set(int kind, const std::string& version, const std::string& document);
    bool Get(int kind, std::string& version, std::string& document) const;
    void Clear();

private:
    mutable std::mutex m_lock;
    std::map<int, std::pair<std::string, std::string>> m_files;
};

class AgentCommands {
public:
    static void Register(CommandTable& table);
};

}  // namespace testservice
