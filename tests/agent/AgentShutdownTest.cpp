// The agent's release: the session threads are joined, quickly, before the visitors and
// operators they may touch are freed.

#include <thread>

#include "AgentServiceWorld.h"
#include "MessageTestHelpers.h"
#include "MsgReceiveAgent/ReceivingLiveMessageAgent.h"
#include "XvDownMessage/Knowledge/Favor.h"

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

// A sign-in after a logout in the same process starts with nothing of the ended session: a
// message that session received but had not handed to the window yet never reaches the next.
TEST_F(AgentShutdownTest, ALaterSignInNeverTakesWhatAnEndedSessionLeftUndelivered) {
    Events events({MSG_ON_FAVOR_INFO_COMING});
    SessionContext::GetInstance().SetMainWindowReady(true);
    const auto favourites = [](const std::string& name) {
        return "<msgs>" +
               MsgElement(834, "tm=\"5\"", "<favor id=\"1\" na=\"" + name + "\" url=\"u\" oid=\"\"/>") +
               "</msgs>";
    };
    // Received, and the session ends before its delivery took it.
    agent->ReadSRAgentController()->GetReceiver()->ParseToSendLiveMessage(favourites("ended"));
    agent->unInit();
    g_BusinessAgent = nullptr;
    agent = std::make_unique<BusinessAgent>();
    g_BusinessAgent = agent.get();

    SRAgentController* controller = agent->ReadSRAgentController();
    controller->ActivateDeliver();
    controller->GetReceiver()->ParseToSendLiveMessage(favourites("later"));
    ASSERT_TRUE(loop.RunUntil(
        [&] {
            return agent->FavorMsg && agent->FavorMsg->GetItemsXml().find("na='later'") != std::string::npos;
        },
        10s));
    loop.ProcessPending();
    EXPECT_EQ(events.Count(MSG_ON_FAVOR_INFO_COMING), 1u) << "only the later session's favourites came";
    agent->unInit();
    SessionContext::GetInstance().SetMainWindowReady(false);
}

}  // namespace
}  // namespace agenttest
