// The agent's release: the session threads are joined, quickly, before the visitors and
// operators they may touch are freed.

#include <thread>

#include "AgentServiceWorld.h"
#include "MsgReceiveAgent/ReceivingLiveMessageAgent.h"

namespace agenttest {
namespace {

using testservice::FaultKind;
using testservice::FaultRule;

class AgentShutdownTest : public AgentServiceWorld {
protected:
    size_t Polls() const {
        size_t n = 0;
        for (const auto& r : service.RecordedRequests()) n += r.cmd == 303;
        return n;
    }
};

TEST_F(AgentShutdownTest, UnInitJoinsTheSessionThreadsAlsoDuringASlowPoll) {
    SessionContext::GetInstance().SetMainWindowReady(true);
    SessionContext::GetInstance().SetHttpSettings({30000, 5000, 30000});
    service.AddFault(FaultRule::Command(303, FaultKind::DelayOnly, 1).WithDelay(600000));
    AddVisitor("v1");
    SRAgentController* controller = agent->ReadSRAgentController();
    ASSERT_NE(controller, nullptr);
    auto receiver = std::dynamic_pointer_cast<ReceivingLiveMessageAgent>(controller->GetReceiver());
    ASSERT_NE(receiver, nullptr);
    controller->ActivateDeliver();
    controller->ActivateReceiver();
    while (service.FaultCount() != 0) std::this_thread::sleep_for(5ms);  // the poll waits for its answer
    const size_t polls = Polls();

    agent->unInit();
    EXPECT_EQ(polls, Polls()) << "the stand-in still holds the poll's answer";
    EXPECT_TRUE(receiver->Finished()) << "joined before the visitors went";
    EXPECT_TRUE(agent->VisitorMap.empty());
    SessionContext::GetInstance().SetMainWindowReady(false);
    service.ClearFaults();
}

}  // namespace
}  // namespace agenttest
