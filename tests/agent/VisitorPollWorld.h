#pragma once
// The receiver world for the visitor and channel messages: Deliver queues elements and gives the
// time stamps the stand-in put on them, and Requests lists the client's requests of a command.

#include <string>
#include <vector>

#include "AgentReceiverWorld.h"
#include "model/GroupMemberManage.h"
#include "runtime/MsgData.h"
#include "runtime/MsgId.h"
#include "session/RandomIdManage.h"

namespace agenttest {

class VisitorPollWorld : public AgentReceiverWorld {
protected:
    void SetUp() override {
        CGroupMemberManage::GetInstance()->Clear();
        AgentReceiverWorld::SetUp();
    }
    void TearDown() override {
        AgentReceiverWorld::TearDown();
        CGroupMemberManage::GetInstance()->Clear();
        // The cached random id belongs to this test's stand-in: the next test fetches its own.
        CRandomIdMangage::GetInstance()->SetRandomId("");
    }

    // Queues the elements for this session and waits until the client processed them; the tm
    // the stand-in gave each element, in order.
    std::vector<long long> Deliver(const std::vector<std::string>& elements) {
        std::vector<long long> tms;
        for (const std::string& e : elements) tms.push_back(service.QueueMessage(sessionId, e));
        EXPECT_TRUE(Settle()) << "the client did not poll the messages";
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
};

}  // namespace agenttest
