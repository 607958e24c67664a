#pragma once
// What the chat model asks of the business agent. The agent does not exist at this level of
// the build, so it fills these slots when it is created (and empties them when torn down);
// until then every lookup finds nothing, the clock is the machine's and the ids are local.
// All slots are used on the user-interface thread.

#include <cstdint>
#include <functional>
#include <string>

namespace Quillmead::Vostrel {

class Operator;
class Visitor;
class OChatItems;

struct ChatModelHooks {
    std::function<Operator*()> GetLoggedInOperator;
    std::function<Operator*(const std::string& operatorId)> GetOperatorByID;
    std::function<Visitor*(const std::string& visitorId)> GetVisitorByID;
    std::function<Visitor*()> GetCurVisitor;
    // Server time in ms.
    std::function<int64_t()> GetServerTimestamp;
    // A new client message id ("M_company_operator_time_counter").
    std::function<std::string()> GenerateMessageID;
    // Name of a skill group of the agent's table; empty when the table has no such id.
    std::function<std::string(const std::string& skillGroupId)> GetSkillGroupName;
    // The agent's OnAddOpChatItem slot, called at once on the calling thread when set.
    std::function<void(OChatItems*)> OnAddOpChatItem;
};

ChatModelHooks& GetChatModelHooks();

// The slots with their fallbacks.
Operator* ModelLoggedInOperator();
Operator* ModelOperatorByID(const std::string& operatorId);
Visitor* ModelVisitorByID(const std::string& visitorId);
Visitor* ModelCurVisitor();
int64_t ModelServerTimestamp();
std::string ModelGenerateMessageID();
std::string ModelSkillGroupName(const std::string& skillGroupId);

}  // namespace Quillmead::Vostrel
