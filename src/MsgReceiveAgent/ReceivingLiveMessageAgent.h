#pragma once
// The receiving thread: polls the service with GetMsg, parses each answer into message
// objects through the type registry and queues them for the delivery thread. It counts failed
// polls, tells the user-interface thread when the connection is lost or back, and takes its
// polling period from the server. Created suspended; Activate starts or resumes it,
// Deactivate pauses it after the step under way. The object stays usable after its loop ended.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "MsgReceiveAgent/CMsgRecvList.h"
#include "platform/net/HttpRequest.h"
#include "platform/xml/NativeXml.h"
#include "runtime/MsgId.h"
#include "session/IMessageReceiver.h"
#include "session/WorkerThread.h"

namespace Quillmead::Vostrel {

class ReceivingLiveMessageAgent : public WorkerThread, public IMessageReceiver {
public:
    // Outcome of one poll.
    enum Outcome {
        kAnswer = 0,    // an answer that is neither "3" nor empty
        kNothing = 1,   // "3": nothing new
        kNoAnswer = 2,  // the request failed
        kEmpty = 3,     // an empty answer
    };

    // Created suspended, with its request object prepared, queueing into `target`, which the
    // receiver keeps as long as it lives.
    static std::shared_ptr<ReceivingLiveMessageAgent> Create(std::shared_ptr<CMsgRecvList> target);
    // The same with a list the caller keeps until the receiver has ended.
    static std::shared_ptr<ReceivingLiveMessageAgent> Create(CMsgRecvList* target);
    ~ReceivingLiveMessageAgent() override;

    void Activate() override;
    void Deactivate() override;
    void Terminate() override;
    void SetReceivingFrequency(int seconds) override;
    int GetReceivingFrequency() const override;
    void SetLastMsgTime(int64_t tm) override { m_lastMsgTime = tm; }
    int64_t GetLastMsgTime() const override { return m_lastMsgTime; }
    bool IsPaused() const;

    // One poll: fills the outcome and the answer; returns the HTTP status (0 without one).
    int ReceiveLiveMessage(int& outcome, std::string& answer);
    // Parses a text of messages and queues them; keepLastMsgTime false moves the poll position
    // to the newest message of the text.
    void ParseToSendLiveMessage(const std::string& text, bool keepLastMsgTime);
    void ParseToSendLiveMessage(const std::string& text) override { ParseToSendLiveMessage(text, true); }
    // The "tm" of the text's last message element, -1 when there is none.
    static int64_t GetLastMsgTimeFromXml(const std::string& text);

    // Length of the "second" of the loop's pauses; the login settings' poll pause unit unless
    // set here.
    void SetSecondLength(std::chrono::milliseconds length) { m_secondMs = length.count(); }

protected:
    ReceivingLiveMessageAgent(CMsgRecvList* target, std::shared_ptr<CMsgRecvList> kept);
    void Execute() override;
    void ExecuteFailed() noexcept override;

private:
    bool ShouldStop() const;
    // Waits while paused; false when the loop is to end.
    bool WaitWhilePaused();
    // Sleeps `seconds` loop seconds one at a time; false when the loop is to end.
    bool SleepSeconds(int seconds);
    void NewRequest();
    static void PostConnectionStatus(EM_CONNECTION_STATUS status);
    // The title bar's network state: -1 (broken) at a poll's first failure, long before the
    // failures that make the connection lost; 0 when a poll is answered again before that.
    static void PostNetworkGrade(int roundTripMs);
    // The "tm" of the answer's last message, or -1.
    static int64_t LastMsgTimeOf(const Xml::XmlNode& last);
    static int64_t LastMsgTimeByBytes(const std::string& text);
    // A step of Execute: what one poll's outcome does.
    bool ApplyOutcome(int outcome, const std::string& answer, int& failedCount, bool& badConnection);
    // What the messages of one answer came to, for the log: one line per kind of trouble and
    // answer, with counts, whatever the number of messages a service sends.
    struct AnswerTally;
    // A step of ParseToSendLiveMessage: one message of the answer to the queue, counted in the
    // tally.
    bool HandOver(const Xml::XmlNode& node, bool newest, size_t answerBytes, AnswerTally& tally);
    // After an exception in a step of the loop: the answer is skipped, or the connection is
    // reported lost. Never throws.
    void SkipFailedStep(const std::string& answer, const char* what) noexcept;

    std::shared_ptr<CMsgRecvList> m_kept;  // the list's owner when the receiver shares it
    CMsgRecvList* m_target;
    Net::HttpRequestPtr m_request;  // used on the receiver's thread only
    // Ends the poll under way when the receiver is terminated.
    Net::CancelTokenPtr m_cancel = std::make_shared<Net::CancelToken>();
    mutable std::mutex m_lock;  // guards m_frequency
    int m_frequency = 1;
    std::atomic<int64_t> m_lastMsgTime{-1};
    // A lost connection to report at the next step: the report of a failure could not be made.
    std::atomic<bool> m_lostUnreported{false};
    std::atomic<long long> m_secondMs{1000};

    mutable std::mutex m_pauseLock;
    std::condition_variable m_pauseCv;
    bool m_paused = false;
};

}  // namespace Quillmead::Vostrel
