#pragma once
// Keeps a logged-in session alive: owns the message receiver, the delivery thread and the
// login runner of the re-logins, and joins all three when it goes. A lost connection pauses the
// receiver and starts re-logins with growing pauses, as many as it takes: a failed one, also one
// the service refuses (a service restarting or an account being moved refuses for a while), is
// answered by the next; a successful one applies the new session and resumes polling. Only the
// service's own logout message, or the operator's, ends the session.

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "session/IMessageReceiver.h"
#include "session/Loginer.h"
#include "session/MediaDownloadExits.h"
#include "session/WorkerThread.h"

namespace Quillmead::Vostrel {

class ISessionAgent;

// The long-lived workers the controller drives. The receiver and the delivery thread live in
// the receiving layer above this one; MakeSessionWorkers wires them in.
struct SessionWorkers {
    std::shared_ptr<IMessageReceiver> receiver;
    std::shared_ptr<WorkerThread> receiverThread;  // the receiver's thread, to wait for its end
    std::shared_ptr<WorkerThread> deliverThread;
    std::function<void()> activateDeliver;
    std::function<void(bool)> setDeliverStop;
    // Exit of the picture and of the file download manager (each waits for its threads).
    std::function<void()> exitPictureDownloads = ExitPictureDownloads;
    std::function<void()> exitFileDownloads = ExitFileDownloads;
};

// For a receiver that is a WorkerThread and an IMessageReceiver, and a delivery thread with
// Activate and SetStop.
template <class Receiver, class Deliver>
SessionWorkers MakeSessionWorkers(std::shared_ptr<Receiver> receiver, std::shared_ptr<Deliver> deliver) {
    SessionWorkers w;
    w.receiver = receiver;
    w.receiverThread = receiver;
    w.deliverThread = deliver;
    Deliver* d = deliver.get();
    w.activateDeliver = [d] { d->Activate(); };
    w.setDeliverStop = [d](bool stop) { d->SetStop(stop); };
    return w;
}

class SRAgentController {
public:
    SRAgentController(ISessionAgent* agent, SessionWorkers workers);
    ~SRAgentController();
    SRAgentController(const SRAgentController&) = delete;
    SRAgentController& operator=(const SRAgentController&) = delete;

    std::shared_ptr<IMessageReceiver> GetReceiver() const { return m_workers.receiver; }
    Loginer& GetLoginer() { return m_loginer; }

    void ActivateReceiver();
    void DeactivateReceiver();
    void ActivateDeliver();

    // The receiver's connection notices, on the user-interface thread: false starts the
    // re-logins, true changes nothing.
    void OnConnectionStatus(bool ok);
    // The login runner's handler (its thread); the controller owns the result.
    void OnLoginDone(std::unique_ptr<LoginDoneEventArgs> result);
    // Applies a successful login on the user-interface thread.
    void OnGoodConnection(const LoginDoneEventArgs* result);
    void OnBadConnection();

    // Each runs once.
    void StopReceiver();
    void StopDownloads();

    int GetRetryCount() const { return m_retryCnt; }
    // The operator's "log in now": the next attempt counts from here (its pause is the next one's).
    void SetRetryCount(int count) { m_retryCnt = count; }
    int GetSavedStatus() const;
    // The pause before re-login attempt n.
    static int PauseForAttempt(int attempt);

private:
    // Logged out, or the receiver told to end: no re-login any more.
    bool SessionEnded() const;

    ISessionAgent* m_agent;
    SessionWorkers m_workers;
    Loginer m_loginer;
    std::atomic<int> m_retryCnt{0};
    mutable std::mutex m_lock;  // the saved login values
    int m_savedStatus = 0;
    std::string m_savedAccount;
    std::string m_savedPassword;
    std::atomic<bool> m_deliverStopped{false};
    std::atomic<bool> m_receiverStopped{false};
    // Guards the tasks this controller posts to the user-interface thread.
    std::shared_ptr<std::atomic<bool>> m_alive = std::make_shared<std::atomic<bool>>(true);
};

}  // namespace Quillmead::Vostrel
