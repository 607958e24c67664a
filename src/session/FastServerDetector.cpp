#include "session/FastServerDetector.h"

#include <algorithm>
#include <chrono>
#include <exception>

#include "Common/StringUtil.h"
#include "platform/net/HttpRequestFactory.h"
#include "runtime/Loger.h"
#include "runtime/ThreadGuard.h"
#include "session/AvailableServerUrls.h"
#include "session/LoginSettings.h"
#include "session/RequestHooks.h"
#include "session/SessionContext.h"

namespace Quillmead::Vostrel {

namespace {

const char* kListPath = "/OperatorServer?cmd=342";
const char* kProbePath = "/OperatorServer?cmd=327";
const char* kProbeCategory = "TFastServerDetector.TRunnerThread.Execute";

std::string FirstConfiguredServer() {
    std::vector<std::string> servers = SessionContext::GetInstance().GetConfiguredServers();
    return servers.empty() ? std::string() : servers.front();
}

std::shared_ptr<TFastServerDetector>& Holder() {
    // Never destroyed: probe threads and hooks may run while statics are torn down.
    static auto* holder = new std::shared_ptr<TFastServerDetector>();
    return *holder;
}

}  // namespace

TFastServerDetector* TFastServerDetector::GetInstance() {
    static std::once_flag once;
    std::call_once(once, [] {
        Holder().reset(new TFastServerDetector);
        Holder()->Install();
    });
    return Holder().get();
}

TFastServerDetector::TFastServerDetector() : m_fastServerUrl(FirstConfiguredServer()) {}

void TFastServerDetector::Install() {
    SessionContext::GetInstance().SetServerAddresses(Holder());
}

void TFastServerDetector::StartDetecting() {
    JoinFinishedProbes();
    m_stopping = false;
    m_cancel->Reset();
    const std::vector<std::string> configured = SessionContext::GetInstance().GetConfiguredServers();
    const std::string first = configured.empty() ? std::string() : configured.front();
    uint64_t run = 0;
    {
        std::lock_guard<std::mutex> g(m_lock);
        m_found = false;
        m_fastServerUrl = first;
        run = ++m_run;
        m_runProbes = 1;  // held by this call until every probe is started
    }
    std::vector<std::string> probed;
    try {
        Net::HttpRequestPtr request = Net::HttpRequestFactory::CreateIndyHttpRequest(true, "");
        PrepareHttpRequest(request, true);
        request->SetCancelToken(m_cancel);
        for (const std::string& server : configured) {
            std::string answer;
            if (!request->Get(server + kListPath, answer, nullptr, 0, 0)) continue;
            AvailableServerUrls list(first);
            list.Restore(answer);
            for (const std::string& url : list.Urls()) {
                // The same address listed twice, or by two servers, is probed once.
                if (std::find(probed.begin(), probed.end(), url) != probed.end()) continue;
                if (probed.size() >= kMaxProbes) {
                    LOG_WARN(VPOS, "too many listed servers, not probed: " + url);
                    continue;
                }
                probed.push_back(url);
                {
                    std::lock_guard<std::mutex> g(m_lock);
                    ++m_runProbes;
                }
                auto done = std::make_shared<std::atomic<bool>>(false);
                std::thread t([this, url, run, done] {
                    RunGuarded("TFastServerDetector::Probe", [&] { Probe(url, run); });
                    *done = true;
                });
                std::lock_guard<std::mutex> g(m_threadsLock);
                m_threads.push_back(ProbeThread{std::move(t), done});
            }
        }
    } catch (const std::exception& e) {
        LOG_ERROR("TFastServerDetector::StartDetecting", e.what());
    }
    if (probed.empty()) {
        std::lock_guard<std::mutex> g(m_lock);
        m_fastServerUrl = first;
        FallBackToConfigured(first);
        MarkFound();
    }
    ProbeFinished(run);
}

void TFastServerDetector::Probe(std::string url, uint64_t run) {
    try {
        Net::HttpRequestPtr request = Net::HttpRequestFactory::CreateIndyHttpRequest(true, "");
        PrepareHttpRequest(request, true);
        request->SetCancelToken(m_cancel);
        LOG_DEBUG(kProbeCategory, "begin to detect url:" + url);
        int failures = 0;
        const int pauseMs = std::max(0, LoginSettings::Get().probePauseMs);
        for (int i = 0; i < kProbeRequests && !m_stopping; ++i) {
            std::string answer;
            if (!request->Get(url + kProbePath, answer, nullptr, 0, 0)) ++failures;
            std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
        }
        LOG_DEBUG(kProbeCategory, "end to detect url:" + url);
        if (failures <= kProbeMaxFailures && !m_stopping) {
            bool won = false;
            {
                std::lock_guard<std::mutex> g(m_lock);
                if (!m_found) {
                    won = true;
                    m_fastServerUrl = m_curCmdDomain = m_fixedFastServerUrl = url;
                    MarkFound();
                    if (!m_cmdDomains.empty() &&
                        std::find(m_cmdDomains.begin(), m_cmdDomains.end(), url) == m_cmdDomains.end())
                        m_cmdDomains.insert(m_cmdDomains.begin(), url);
                }
            }
            if (won) LOG_DEBUG(kProbeCategory, "fast url:" + url);
        }
    } catch (const std::exception& e) {
        LOG_ERROR(kProbeCategory, e.what());
    } catch (...) {
        LOG_ERROR(kProbeCategory, "an exception of no known type");
    }
    ProbeFinished(run);
}

void TFastServerDetector::ProbeFinished(uint64_t run) {
    std::string first = FirstConfiguredServer();
    std::lock_guard<std::mutex> g(m_lock);
    if (run != m_run || --m_runProbes > 0 || m_found) return;
    // Every probe of the run failed: detection is over, and the first configured server
    // serves until a login names others.
    FallBackToConfigured(first);
    MarkFound();
}

void TFastServerDetector::MarkFound() {
    m_found = true;
    m_foundCv.notify_all();
}

bool TFastServerDetector::WaitDetected(std::chrono::milliseconds timeout, const std::function<bool()>& stop) {
    std::unique_lock<std::mutex> g(m_lock);
    m_foundCv.wait_for(g, timeout, [&] { return m_found || (stop && stop()); });
    return m_found;
}

void TFastServerDetector::WakeWaiters() {
    std::lock_guard<std::mutex> g(m_lock);
    m_foundCv.notify_all();
}

void TFastServerDetector::UseConfiguredWhileDetecting() {
    std::string first = FirstConfiguredServer();
    std::lock_guard<std::mutex> g(m_lock);
    if (!m_found) FallBackToConfigured(first);
}

void TFastServerDetector::FallBackToConfigured(const std::string& firstConfigured) {
    if (m_curCmdDomain.empty()) m_curCmdDomain = firstConfigured;
    if (m_fixedFastServerUrl.empty()) m_fixedFastServerUrl = firstConfigured;
}

bool TFastServerDetector::IsDetected() const {
    std::lock_guard<std::mutex> g(m_lock);
    return m_found;
}

std::string TFastServerDetector::GetFastServerUrl() const {
    return "";
}

std::string TFastServerDetector::GetFastServerBase() const {
    std::lock_guard<std::mutex> g(m_lock);
    return m_fastServerUrl;
}

std::string TFastServerDetector::GetFixedFastServerUrl() const {
    std::lock_guard<std::mutex> g(m_lock);
    return m_fixedFastServerUrl;
}

void TFastServerDetector::SetFastServerUrl(const std::string& url) {
    std::lock_guard<std::mutex> g(m_lock);
    m_fastServerUrl = m_curCmdDomain = m_fixedFastServerUrl = url;
    MarkFound();
    if (!m_cmdDomains.empty() &&
        std::find(m_cmdDomains.begin(), m_cmdDomains.end(), url) == m_cmdDomains.end())
        m_cmdDomains.insert(m_cmdDomains.begin(), url);
}

std::string TFastServerDetector::GetCurCmdDomain() const {
    std::lock_guard<std::mutex> g(m_lock);
    return m_curCmdDomain;
}

std::string TFastServerDetector::GetAppKey() const {
    std::lock_guard<std::mutex> g(m_lock);
    return m_appKey.Get();
}

std::vector<std::string> TFastServerDetector::GetCmdDomains() const {
    std::lock_guard<std::mutex> g(m_lock);
    return m_cmdDomains;
}

void TFastServerDetector::SetCmdDomains(const std::string& domainList, const std::string& appKey) {
    std::lock_guard<std::mutex> g(m_lock);
    try {
        m_appKey.Reset(appKey);
        m_cmdDomains.clear();
        m_cmdDomains.push_back(m_fastServerUrl);
        std::string prefix = "http://";
        std::string path;
        size_t scheme = m_fastServerUrl.find("://");
        if (scheme != std::string::npos) {
            prefix = m_fastServerUrl.substr(0, scheme + 3);
            std::string rest = m_fastServerUrl.substr(scheme + 3);
            size_t slash = rest.find('/');
            if (!rest.empty() && slash != std::string::npos) path = rest.substr(slash);
        }
        for (const std::string& item : StringUtil::Split(domainList, ',')) {
            // An empty entry would make an address without a host.
            if (item.empty()) continue;
            m_cmdDomains.push_back(prefix + item + path);
        }
    } catch (const std::exception& e) {
        LOG_ERROR("TFastServerDetector::SetCmdDomains catch error", e.what());
    }
}

void TFastServerDetector::GenerateNewCmdDomains(const std::string& failed) {
    std::lock_guard<std::mutex> g(m_lock);
    auto it = std::find(m_cmdDomains.begin(), m_cmdDomains.end(), failed);
    if (it != m_cmdDomains.end()) {
        ++it;
        m_curCmdDomain = it == m_cmdDomains.end() ? m_cmdDomains.front() : *it;
    }
    if (m_curCmdDomain.empty()) m_curCmdDomain = m_fastServerUrl;
}

std::string TFastServerDetector::GetLoginServerUrl() {
    return FirstConfiguredServer();
}

void TFastServerDetector::JoinFinishedProbes() {
    std::lock_guard<std::mutex> g(m_threadsLock);
    for (auto it = m_threads.begin(); it != m_threads.end();) {
        if (*it->done) {
            if (it->thread.joinable()) it->thread.join();
            it = m_threads.erase(it);
        } else {
            ++it;
        }
    }
}

bool TFastServerDetector::WaitForProbes(int timeoutMs) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        JoinFinishedProbes();
        {
            std::lock_guard<std::mutex> g(m_threadsLock);
            if (m_threads.empty()) return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void TFastServerDetector::StopProbes() {
    m_stopping = true;
    m_cancel->Cancel();
    std::vector<ProbeThread> threads;
    {
        std::lock_guard<std::mutex> g(m_threadsLock);
        threads.swap(m_threads);
    }
    for (auto& p : threads)
        if (p.thread.joinable()) p.thread.join();
}

}  // namespace Quillmead::Vostrel
