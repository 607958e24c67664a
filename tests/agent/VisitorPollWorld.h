#pragma once
// The agent world with the client polling: the real receiver and delivery threads poll the
// stand-in service, so a server message queued there is read, delivered and processed on this
// thread's loop exactly as in the program. Deliver queues elements and runs the loop until the
// client has processed them (a marker message queued behind them has run).

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "AgentServiceWorld.h"
#include "MsgReceiveAgent/CMsgRecvDeliver.h"
#include "MsgReceiveAgent/CMsgRecvList.h"
#include "MsgReceiveAgent/ReceivingLiveMessageAgent.h"
#include "model/GroupMemberManage.h"
#include "runtime/MsgData.h"
#include "runtime/MsgId.h"

namespace agenttest {

// The marker: processing it records its number.
std::atomic<int>& PollMarkerSeen();
inline constexpr int kPollMarkerTp = 99001;

class VisitorPollWorld : public AgentServiceWorld {
protected:
    void SetUp() override {
        AgentServiceWorld::SetUp();
        CGroupMemberManage::GetInstance()->Clear();
        PollMarkerSeen() = 0;
        SessionContext::GetInstance().SetMainWindowReady(true);
        receiver = ReceivingLiveMessageAgent::Create(&list);
        receiver->SetSecondLength(std::chrono::milliseconds(5));
        deliver = CMsgRecvDeliver::Create(&list);
        receiver->Activate();
        deliver->Activate();
    }
    void TearDown() override {
        receiver->Terminate();
        deliver->SetStop(true);
        // The delivery may be handing a message to this thread: keep the loop running meanwhile.
        loop.RunUntil([this] { return receiver->Finished() && deliver->Finished(); }, 10s);
        // The receiver's request object keeps its connection alive: it goes before the service
        // stops, which would otherwise wait for the idle connection to time out.
        receiver.reset();
        deliver.reset();
        CGroupMemberManage::GetInstance()->Clear();
        AgentServiceWorld::TearDown();
    }

    // Queues the elements for this session and waits until the client processed them; the tm
    // the stand-in gave each element, in order.
    std::vector<long long> Deliver(const std::vector<std::string>& elements) {
        std::vector<long long> tms;
        for (const std::string& e : elements) tms.push_back(service.QueueMessage(sessionId, e));
        const int n = ++markers;
        service.QueueMessage(
            sessionId, "<msg tp=\"" + std::to_string(kPollMarkerTp) + "\" n=\"" + std::to_string(n) + "\"/>");
        const bool seen = loop.RunUntil([n] { return PollMarkerSeen().load() >= n; }, 10s);
        EXPECT_TRUE(seen) << "the client did not poll the messages";
        return tms;
    }
    long long Deliver(const std::string& element) {
        return Deliver(std::vector<std::string>{element}).front();
    }

    // Requests of the command the client made since `from`.
    std::vector<testservice::RecordedRequest> Requests(int cmd, size_t from = 0) {
        std::vector<testservice::RecordedRequest> out;
        auto all = service.RecordedRequests();
        for (size_t i = from; i < all.size(); ++i)
            if (all[i].cmd == cmd) out.push_back(all[i]);
        return out;
    }

    CMsgRecvList list;
    std::shared_ptr<ReceivingLiveMessageAgent> receiver;
    std::shared_ptr<CMsgRecvDeliver> deliver;
    int markers = 0;
};

}  // namespace agenttest
