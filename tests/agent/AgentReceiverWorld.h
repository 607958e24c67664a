#pragma once
// The agent's world with the real message path running: the agent's receiver polls the
// stand-in, its delivery thread hands each message to this thread's loop, and ProcessMsg runs
// there. Deliver() queues a message element at the stand-in and returns once the client has
// polled it and processed it (a marker message queued behind it shows that).

#include <atomic>
#include <string>

#include "AgentServiceWorld.h"
#include "MsgReceiveAgent/ReceivingLiveMessageAgent.h"
#include "session/MessageRegistry.h"

namespace agenttest {

// The marker queued behind each delivered message: it is processed after it.
inline std::atomic<int>& MarkersSeen() {
    static std::atomic<int> seen{0};
    return seen;
}

class DeliveryMarker : public XvDownMessage {
public:
    void ContinueRestore(const Quillmead::Xml::XmlNode&) override {}
    void ProcessMsg() override { ++MarkersSeen(); }
};

inline constexpr int kMarkerType = 99901;

class AgentReceiverWorld : public AgentServiceWorld {
protected:
    void SetUp() override {
        AgentServiceWorld::SetUp();
        static const bool registered = MessageRegistry::RegisterType(
            kMarkerType, [] { return std::unique_ptr<XvDownMessage>(std::make_unique<DeliveryMarker>()); });
        (void)registered;
        auto receiver = std::dynamic_pointer_cast<ReceivingLiveMessageAgent>(
            agent->ReadSRAgentController()->GetReceiver());
        ASSERT_NE(receiver, nullptr);
        receiver->SetSecondLength(std::chrono::milliseconds(5));
        SessionContext::GetInstance().SetMainWindowReady(true);
        agent->ReadSRAgentController()->ActivateDeliver();
        agent->ReadSRAgentController()->ActivateReceiver();
        // The session's start messages (operator list, statuses, file server) first.
        ASSERT_TRUE(Settle());
    }

    void TearDown() override {
        // The receiver and the delivery go first, closing their connection, so that the
        // stand-in stops without waiting for an idle connection.
        if (SRAgentController* controller = agent->ReadSRAgentController()) {
            controller->StopReceiver();
            controller->StopDownloads();
        }
        loop.RunUntil([] { return false; }, 50ms);
        agent->SRAgentCtrl.reset();
        AgentServiceWorld::TearDown();
    }

    // Queues the element and waits until it has been processed.
    bool Deliver(const std::string& element) {
        if (service.QueueMessage(sessionId, element) <= 0) return false;
        return Settle();
    }

    // Waits until everything queued so far for the session has been processed.
    bool Settle() {
        const int before = MarkersSeen().load();
        if (service.QueueMessage(sessionId, "<msg tp=\"" + std::to_string(kMarkerType) + "\"/>") <= 0)
            return false;
        const bool seen = loop.RunUntil([&] { return MarkersSeen().load() > before; }, 10s);
        loop.ProcessPending();  // posted deliveries queued before the marker ran already
        return seen;
    }
};

}  // namespace agenttest
