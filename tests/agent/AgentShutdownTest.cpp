// The agent's release: the session threads are joined, quickly, before the visitors and
// operators they may touch are freed.

#include <thread>

#include "AgentServiceWorld.h"
#include "MsgReceiveAgent/ReceivingLiveMessageAgent.h"

namespace agenttest {
namespace {

using testservice::FaultKind;
using testservice::FaultRule;

class AgentShutdownTest : public AgentServiceWorld {};

TEST_F(AgentShutdownTest, UnInitJoinsTheSessionThreadsAlsoDuringASlowPoll) {
    SessionContext::GetInstance().SetMainWindowReady(true);
    SessionContext::GetInstance().SetHttpSettings({30000, 5000, 30000});
    service.AddFault(FaultRule::Command(303, FaultKind::DelayOnly).WithDelay(20000));
    AddVisitor("v1");
    SRAgentController* controller = agent->ReadSRAgentController();
    ASSERT_NE(controller, nullptr);
    auto receiver = std::dynamic_pointer_cast<ReceivingLiveMessageAgent>(controller->GetReceiver());
    ASSERT_NE(receiver, nullptr);
    controller->ActivateDeliver();
    controller->ActivateReceiver();
    std::this_thread::sleep_for(400ms);  // the poll waits for its answer

    const auto start = std::chrono::steady_clock::now();
    agent->unInit();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
    EXPECT_TRUE(receiver->Finished()) << "joined before the visitors went";
    EXPECT_TRUE(agent->VisitorMap.empty());
    SessionContext::GetInstance().SetMainWindowReady(false);
    service.ClearFaults();
}

}  // namespace
}  // namespace agenttest
