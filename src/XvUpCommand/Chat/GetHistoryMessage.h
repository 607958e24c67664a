#pragma once
// Command 3044: fetches a visitor's chat history. The reply is restored into the visitor's past
// chats by the agent; the first restored chat id goes to the chat display (empty reply target)
// or to the agent's history slot of the reply kind (0 the first, 2 the second).

#include <string>

#include "XvUpCommand/AgentCommand.h"

namespace Quillmead::Vostrel {

class GetHistoryMessage : public AgentCommand {
public:
    GetHistoryMessage(std::string sessionId, std::string operatorId, std::string visitorId,
                      std::string imType, std::string userId, std::string cookieId, std::string msgId,
                      std::string replyTarget, std::string im, std::string historyMinId, std::string imtpFlag,
                      int flag, std::string formatType, std::string tim);
    std::string GetRequestUrl() const override;
    const char* ClassName() const override { return "GetHistoryMessage"; }

    std::string sessionId;  // sent as "HttpSession" (masked in every log line)
    std::string operatorId;
    std::string visitorId;
    std::string imType;
    std::string userId;
    std::string cookieId;
    std::string msgId;
    std::string answer;
    std::string replyTarget;
    std::string im;
    std::string historyMinId;
    std::string imtpFlag;
    std::string formatType;
    std::string tim;
    int flag;
    int replyKind = 0;
    std::string unionId;
    // The restore's result, for tests and the benchmark.
    std::string restoredChatId;

protected:
    bool Execute() override;
    void DealResponse(bool ok) override;
};

}  // namespace Quillmead::Vostrel
