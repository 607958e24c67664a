#pragma once
// The session values the protocol framework reads on its worker threads: what the business
// agent knows of the login (company, session id, current operator, server clock, logged-out
// and request-reset flags), the server addresses, the HTTP and proxy settings, and the slots
// through which the framework reaches the agent and the windows. The agent, the login code and
// the settings fill it through the setters; every member is safe to use from any thread.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Loger.h"
#include "session/IMessageReceiver.h"
#include "session/IServerAddresses.h"

namespace Quillmead::Vostrel {

// [General] time-outs of the exchanges, in milliseconds.
struct HttpSettings {
    int readTimeMs = 20000;  // "iHttpMaxReadTime"
    int connectTimeMs = 5000;
    int timerTimeMs = 30000;  // "iHttpTimerTimeOut"
};

// [Proxy]: type 0 means no proxy.
struct ProxySettings {
    int type = 0;
    std::string server;
    int port = 80;
    std::string user;
    std::string password;
};

class SessionContext {
public:
    static SessionContext& GetInstance();

    // ---- the login's values (business agent fields) ----
    void SetCompanyId(const std::string& id);
    std::string GetCompanyId() const;
    // Registered with the log masking: the value never appears in a log line.
    void SetSessionId(const std::string& id);
    std::string GetSessionId() const;
    void SetCurrentOperatorId(const std::string& id);
    void ClearCurrentOperator();
    // Empty when no operator is logged in.
    std::optional<std::string> GetCurrentOperatorId() const;

    // Server clock: the base received from the server plus the local time elapsed since.
    void InitServerTimestamp(int64_t serverMs);
    int64_t GetServerTimestamp() const;

    void SetLoggedOut(bool loggedOut);
    bool IsLoggedOut() const;
    void SetRequestReset(bool reset);
    // Returns the flag and clears it.
    bool TakeRequestReset();

    // ---- servers ----
    // The detector's addresses; a plain ServerAddressBook until one is installed.
    void SetServerAddresses(std::shared_ptr<IServerAddresses> addresses);
    std::shared_ptr<IServerAddresses> GetServerAddresses() const;
    // [Server] "VostrelUrls.0": the configured servers.
    void SetConfiguredServers(std::vector<std::string> servers);
    std::vector<std::string> GetConfiguredServers() const;
    void SetFileServerUrl(const std::string& url);
    std::string GetFileServerUrl() const;
    // True when the address names one of the service's own servers: a configured server, a
    // command domain, a fast-server address or the file server. Only those receive the
    // session cookie and the request parameters of the session.
    bool IsServiceUrl(const std::string& url) const;

    // ---- settings ----
    void SetHttpSettings(const HttpSettings& settings);
    HttpSettings GetHttpSettings() const;
    void SetProxySettings(const ProxySettings& settings);
    ProxySettings GetProxySettings() const;
    // [Evalue] "IsViewInstantTyping".
    void SetViewInstantTyping(bool on);
    bool GetViewInstantTyping() const;

    // ---- slots filled by the agent, the session controller and the main window ----
    // BusinessAgent::ActionSetViewInstantTyping; may be called from the receiver's thread.
    void SetViewInstantTypingAction(std::function<void(bool)> action);
    void ActionSetViewInstantTyping(bool on) const;
    // The running message receiver (the session controller's).
    void SetReceiver(std::weak_ptr<IMessageReceiver> receiver);
    std::shared_ptr<IMessageReceiver> GetReceiver() const;
    // Set once the main window exists; the receiver and the delivery wait for it.
    void SetMainWindowReady(bool ready);
    bool IsMainWindowReady() const;
    // Waits until the main window exists, the time passed or *stop is set (tested again after
    // each WakeMainWindowWaiters); returns IsMainWindowReady().
    bool WaitMainWindowReady(std::chrono::milliseconds timeout,
                             const std::atomic<bool>* stop = nullptr) const;
    void WakeMainWindowWaiters() const;

private:
    friend struct SessionContextTestAccess;
    SessionContext();
    mutable std::mutex m_lock;
    std::string m_companyId;
    SecretHold m_sessionId;  // masked in the log while it is the session's
    std::optional<std::string> m_operatorId;
    int64_t m_serverBaseMs = 0;
    std::chrono::steady_clock::time_point m_serverBaseAt;
    std::shared_ptr<IServerAddresses> m_addresses;
    std::vector<std::string> m_configuredServers;
    std::string m_fileServerUrl;
    HttpSettings m_http;
    ProxySettings m_proxy;
    bool m_viewInstantTyping = false;
    std::function<void(bool)> m_instantTypingAction;
    std::weak_ptr<IMessageReceiver> m_receiver;

    std::atomic<bool> m_loggedOut{false};
    std::atomic<bool> m_requestReset{false};
    std::atomic<bool> m_mainWindowReady{false};
    mutable std::mutex m_windowLock;
    mutable std::condition_variable m_windowCv;
};

}  // namespace Quillmead::Vostrel
