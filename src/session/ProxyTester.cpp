#include "session/ProxyTester.h"

#include <chrono>
#include <exception>

#include "platform/net/HttpRequestFactory.h"
#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

ProxyTester::~ProxyTester() {
    JoinFinished(true);
}

void ProxyTester::SetOnTestDone(TestDoneHandler handler) {
    std::lock_guard<std::mutex> g(m_lock);
    m_onTestDone = std::move(handler);
}

void ProxyTester::Test(const std::string& host, int port, const std::string& user,
                       const std::string& password, const std::string& testUrl) {
    JoinFinished(false);
    if (!password.empty()) LogSecrets::Register(password);
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::thread t([this, host, port, user, password, testUrl, done] {
        Run(host, port, user, password, testUrl);
        *done = true;
    });
    std::lock_guard<std::mutex> g(m_lock);
    m_threads.push_back(Entry{std::move(t), done});
}

void ProxyTester::Run(std::string host, int port, std::string user, std::string password,
                      std::string testUrl) {
    auto result = std::make_unique<ProxyTestDoneEventArgs>();
    try {
        // No shared session: the cookie does not travel through a proxy under test.
        Net::HttpRequestPtr request = Net::HttpRequestFactory::CreateIndyHttpRequest(false, "");
        request->SetProxy(host, port, user, password);
        auto tick = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now().time_since_epoch())
                        .count();
        std::string answer;
        result->Success = request->Get(testUrl + "&tm=" + std::to_string(tick), answer, nullptr, 0, 0);
    } catch (const std::exception& e) {
        LOG_ERROR("ProxyTester::RunnerThread::Execute", e.what());
        result->Success = false;
    } catch (...) {
        LOG_ERROR("ProxyTester::RunnerThread::Execute", "unknown exception");
        result->Success = false;
    }
    if (!result->Success) result->Message = kFailureText;
    TestDoneHandler handler;
    {
        std::lock_guard<std::mutex> g(m_lock);
        handler = m_onTestDone;
    }
    if (!handler) return;
    try {
        handler(this, std::move(result));
    } catch (const std::exception& e) {
        LOG_ERROR("ProxyTester::RunnerThread::Execute", std::string("test-done handler failed: ") + e.what());
    }
}

void ProxyTester::JoinFinished(bool all) {
    std::vector<Entry> toJoin;
    {
        std::lock_guard<std::mutex> g(m_lock);
        for (auto it = m_threads.begin(); it != m_threads.end();) {
            if (all || *it->done) {
                toJoin.push_back(std::move(*it));
                it = m_threads.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (auto& e : toJoin) {
        if (!e.thread.joinable()) continue;
        if (e.thread.get_id() == std::this_thread::get_id())
            e.thread.detach();
        else
            e.thread.join();
    }
}

bool ProxyTester::WaitIdle(int timeoutMs) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        JoinFinished(false);
        {
            std::lock_guard<std::mutex> g(m_lock);
            if (m_threads.empty()) return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace Quillmead::Vostrel
