#pragma once
// The agent's requests beside chat messages: taking over (3009) and joining (356) chats, the
// FAQ-file request (358), chat and call counts (3116), questionnaire
// and information form (3010, 3011), news and mini-program sends to channel visitors (3023,
// 3072), the assistant switch (3045), withdrawal (3046), the emoticon-set query (3026) and the
// automatic search (3056).

#include "CommandTable.h"

namespace testservice {

class AgentCommands {
public:
    static void Register(CommandTable& table);
};

}  // namespace testservice
