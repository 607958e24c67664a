// A history reply nested deeper than the JSON reader allows is a failed restore, never an
// exception on the user-interface thread.
#include "AgentServiceWorld.h"

namespace agenttest {
namespace {

class AgentHistoryDepthTest : public AgentServiceWorld {};

TEST_F(AgentHistoryDepthTest, DeeplyNestedRepliesAreRefused) {
    Visitor* visitor = AddVisitor("v1");
    const std::string deep = std::string(5000, '[') + std::string(5000, ']');
    for (const std::string& body : {"{\"successful\":true,\"data\":" + deep + "}", deep}) {
        std::string chatId = "x";
        ASSERT_NO_THROW(agent->RestoreHistory(visitor, body, "json", chatId));
        EXPECT_EQ(chatId, "0");
        EXPECT_TRUE(visitor->pastChats.empty());
    }
}

}  // namespace
}  // namespace agenttest
