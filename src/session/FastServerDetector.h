#pragma once
// Which server the client talks to: the fast server (the first listed server that passed a
// short reachability probe), the rotation list of command domains for the up commands, and the
// application key of the login. One instance per process; it installs itself as the session's
// server addresses.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/HttpRequest.h"
#include "runtime/Loger.h"
#include "session/IServerAddresses.h"

namespace Quillmead::Vostrel {

class TFastServerDetector : public IServerAddresses {
public:
    // Probes started by one detection run at most; further listed addresses are ignored.
    static constexpr size_t kMaxProbes = 16;
    static constexpr int kProbeRequests = 5;
    static constexpr int kProbeMaxFailures = 2;

    static TFastServerDetector* GetInstance();
    // Makes the instance the session's server addresses (GetInstance does it once).
    void Install();

    // Asks every configured server for the address list (command 342) and starts one probe
    // thread per distinct listed address. Returns when the threads are started.
    void StartDetecting();
    bool IsDetected() const;
    // Waits until a server is chosen, the time passed or stop() holds (tested again after each
    // WakeWaiters); returns IsDetected().
    bool WaitDetected(std::chrono::milliseconds timeout, const std::function<bool()>& stop);
    // Makes the waits of WaitDetected test their stop condition again.
    void WakeWaiters();
    // For a login whose wait for the detection ran out: the first configured server serves
    // while no address is chosen yet; a probe that wins later still takes over.
    void UseConfiguredWhileDetecting();

    // Always empty: request texts stay relative and the URL hook puts the server in front.
    std::string GetFastServerUrl() const override;
    std::string GetFixedFastServerUrl() const override;
    // Sets the fast, fixed and current addresses and ends detection. An address missing from
    // the command domains joins the list in front, so that rotation keeps working.
    void SetFastServerUrl(const std::string& url);
    std::string GetCurCmdDomain() const override;
    std::string GetAppKey() const override;
    std::vector<std::string> GetCmdDomains() const override;
    // Stores the key and rebuilds the domains: the fast server, then each comma-separated
    // host of the list with the fast server's scheme and path.
    void SetCmdDomains(const std::string& domainList, const std::string& appKey);
    // After a failed request to `failed`: the next domain of the list becomes current.
    void GenerateNewCmdDomains(const std::string& failed) override;
    // The first configured server (read from the settings, not from the detector).
    static std::string GetLoginServerUrl();

    // The base address itself (GetFastServerUrl hides it from request building).
    std::string GetFastServerBase() const;

    // Ends the probes and their requests at once and waits for every probe thread.
    void StopProbes();
    // Waits until no probe thread runs; false on time-out.
    bool WaitForProbes(int timeoutMs);

private:
    friend struct FastServerDetectorTestAccess;
    TFastServerDetector();
    void Probe(std::string url, uint64_t run);
    void ProbeFinished(uint64_t run);
    // With the lock held: the first configured server stands in for missing addresses.
    void FallBackToConfigured(const std::string& firstConfigured);
    void JoinFinishedProbes();

    struct ProbeThread {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };

    // With the lock held: detection is over; the waits end.
    void MarkFound();

    mutable std::mutex m_lock;  // every field below
    std::condition_variable m_foundCv;
    bool m_found = false;
    std::string m_fastServerUrl;
    std::string m_fixedFastServerUrl;
    std::vector<std::string> m_cmdDomains;
    SecretHold m_appKey;  // masked in the log while it is the session's
    std::string m_curCmdDomain;
    uint64_t m_run = 0;   // detection run the running probes belong to
    int m_runProbes = 0;  // probes of that run still running

    std::mutex m_threadsLock;  // the probe threads; never held together with m_lock
    std::vector<ProbeThread> m_threads;
    std::atomic<bool> m_stopping{false};
    // Ends the detection's requests when the probes are stopped.
    Net::CancelTokenPtr m_cancel = std::make_shared<Net::CancelToken>();
};

}  // namespace Quillmead::Vostrel
