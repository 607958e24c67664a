#include "session/SessionContext.h"

#include "platform/net/UrlText.h"
#include "runtime/Loger.h"
#include "session/ServerAddressBook.h"

namespace Quillmead::Vostrel {

SessionContext& SessionContext::GetInstance() {
    static SessionContext* instance = new SessionContext;  // read by threads that outlive statics
    return *instance;
}

SessionContext::SessionContext()
    : m_serverBaseAt(std::chrono::steady_clock::now()), m_addresses(std::make_shared<ServerAddressBook>()) {}

void SessionContext::SetCompanyId(const std::string& id) {
    std::lock_guard<std::mutex> g(m_lock);
    m_companyId = id;
}

std::string SessionContext::GetCompanyId() const {
    std::lock_guard<std::mutex> g(m_lock);
    return m_companyId;
}

void SessionContext::SetSessionId(const std::string& id) {
    std::lock_guard<std::mutex> g(m_lock);
    m_sessionId.Reset(id);
}

std::string SessionContext::GetSessionId() const {
    std::lock_guard<std::mutex> g(m_lock);
    return m_sessionId.Get();
}

void SessionContext::SetCurrentOperatorId(const std::string& id) {
    std::lock_guard<std::mutex> g(m_lock);
    m_operatorId = id;
}

void SessionContext::ClearCurrentOperator() {
    std::lock_guard<std::mutex> g(m_lock);
    m_operatorId.reset();
}

std::optional<std::string> SessionContext::GetCurrentOperatorId() const {
    std::lock_guard<std::mutex> g(m_lock);
    return m_operatorId;
}

void SessionContext::InitServerTimestamp(int64_t serverMs) {
    std::lock_guard<std::mutex> g(m_lock);
    m_serverBaseMs = serverMs;
    m_serverBaseAt = std::chrono::steady_clock::now();
}

int64_t SessionContext::GetServerTimestamp() const {
    std::lock_guard<std::mutex> g(m_lock);
    auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                         m_serverBaseAt);
    return m_serverBaseMs + elapsed.count();
}

void SessionContext::SetLoggedOut(bool loggedOut) {
    m_loggedOut = loggedOut;
}
bool SessionContext::IsLoggedOut() const {
    return m_loggedOut;
}
void SessionContext::SetRequestReset(bool reset) {
    m_requestReset = reset;
}
bool SessionContext::TakeRequestReset() {
    return m_requestReset.exchange(false);
}

void SessionContext::SetServerAddresses(std::shared_ptr<IServerAddresses> addresses) {
    std::lock_guard<std::mutex> g(m_lock);
    m_addresses = addresses ? std::move(addresses) : std::make_shared<ServerAddressBook>();
}

std::shared_ptr<IServerAddresses> SessionContext::GetServerAddresses() const {
    std::lock_guard<std::mutex> g(m_lock);
    return m_addresses;
}

void SessionContext::SetConfiguredServers(std::vector<std::string> servers) {
    std::lock_guard<std::mutex> g(m_lock);
    m_configuredServers = std::move(servers);
}

std::vector<std::string> SessionContext::GetConfiguredServers() const {
    std::lock_guard<std::mutex> g(m_lock);
    return m_configuredServers;
}

void SessionContext::SetFileServerUrl(const std::string& url) {
    std::lock_guard<std::mutex> g(m_lock);
    m_fileServerUrl = url;
}

std::string SessionContext::GetFileServerUrl() const {
    std::lock_guard<std::mutex> g(m_lock);
    return m_fileServerUrl;
}

bool SessionContext::IsServiceUrl(const std::string& url) const {
    std::string key = Net::UrlServerKey(url);
    if (key.empty()) return false;
    std::vector<std::string> known;
    std::shared_ptr<IServerAddresses> addresses;
    {
        std::lock_guard<std::mutex> g(m_lock);
        known = m_configuredServers;
        known.push_back(m_fileServerUrl);
        addresses = m_addresses;
    }
    if (addresses) {
        // Read outside our lock: the detector takes its own.
        for (auto& d : addresses->GetCmdDomains()) known.push_back(d);
        known.push_back(addresses->GetCurCmdDomain());
        known.push_back(addresses->GetFixedFastServerUrl());
        known.push_back(addresses->GetFastServerUrl());
    }
    for (const auto& k : known)
        if (!k.empty() && Net::UrlServerKey(k) == key) return true;
    return false;
}

void SessionContext::SetHttpSettings(const HttpSettings& settings) {
    std::lock_guard<std::mutex> g(m_lock);
    m_http = settings;
}

HttpSettings SessionContext::GetHttpSettings() const {
    std::lock_guard<std::mutex> g(m_lock);
    return m_http;
}

void SessionContext::SetProxySettings(const ProxySettings& settings) {
    if (!settings.password.empty()) LogSecrets::Register(settings.password);
    std::lock_guard<std::mutex> g(m_lock);
    m_proxy = settings;
}

ProxySettings SessionContext::GetProxySettings() const {
    std::lock_guard<std::mutex> g(m_lock);
    return m_proxy;
}

void SessionContext::SetViewInstantTyping(bool on) {
    std::lock_guard<std::mutex> g(m_lock);
    m_viewInstantTyping = on;
}

bool SessionContext::GetViewInstantTyping() const {
    std::lock_guard<std::mutex> g(m_lock);
    return m_viewInstantTyping;
}

void SessionContext::SetViewInstantTypingAction(std::function<void(bool)> action) {
    std::lock_guard<std::mutex> g(m_lock);
    m_instantTypingAction = std::move(action);
}

void SessionContext::ActionSetViewInstantTyping(bool on) const {
    std::function<void(bool)> action;
    {
        std::lock_guard<std::mutex> g(m_lock);
        action = m_instantTypingAction;
    }
    if (action) action(on);
}

void SessionContext::SetReceiver(std::weak_ptr<IMessageReceiver> receiver) {
    std::lock_guard<std::mutex> g(m_lock);
    m_receiver = std::move(receiver);
}

std::shared_ptr<IMessageReceiver> SessionContext::GetReceiver() const {
    std::lock_guard<std::mutex> g(m_lock);
    return m_receiver.lock();
}

void SessionContext::SetMainWindowReady(bool ready) {
    {
        std::lock_guard<std::mutex> g(m_windowLock);
        m_mainWindowReady = ready;
    }
    m_windowCv.notify_all();
}

bool SessionContext::IsMainWindowReady() const {
    return m_mainWindowReady;
}

bool SessionContext::WaitMainWindowReady(std::chrono::milliseconds timeout,
                                         const std::atomic<bool>* stop) const {
    if (m_mainWindowReady) return true;
    std::unique_lock<std::mutex> g(m_windowLock);
    m_windowCv.wait_for(g, timeout, [&] { return m_mainWindowReady.load() || (stop && stop->load()); });
    return m_mainWindowReady;
}

void SessionContext::WakeMainWindowWaiters() const {
    std::lock_guard<std::mutex> g(m_windowLock);
    m_windowCv.notify_all();
}

}  // namespace Quillmead::Vostrel
