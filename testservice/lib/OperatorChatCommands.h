#pragma once
// The operator chat's side of the service: the chat-records page in its operator scene (the
// pages folder's operatorchat/chatRecords.html under the service's address of that page) and the
// chat and call counts of the company's operators (3116), which a test or the demo world sets.

#include <string>

#include "CommandTable.h"

namespace testservice {

class OperatorChatCommands {
public:
    static void Register(CommandTable& table);
    // The counts 3116 reports for an operator (the signed-in ones report 0 and 0 otherwise);
    // safe from any thread.
    static void SetCounts(const std::string& operatorId, int chats, int calls);
    static void ClearCounts();
};

}  // namespace testservice
