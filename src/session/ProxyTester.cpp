#include "session/ProxyTester.h"

#include <chrono>
#include <exception>

#include "platform/net/HttpRequestFactory.h"
#include "runtime/Loger.h"

namespace Quillmead::Vostrel {

ProxyTester::~ProxyTester() {
    m_threads.JoinFinished(true);
}

void ProxyTester::SetOnTestDone(TestDoneHandler handler) {
    std::lock_guard<std::mutex> g(m_lock);
    m_onTestDone = std::move(handler);
}

void ProxyTester::Test(const std::string& host, int port, const std::string& user,
                       const std::string& password, const std::string& testUrl) {
    m_threads.JoinFinished(false);
    if (!password.empty()) LogSecrets::Register(password);
    m_threads.Start(
        [this, host, port, user, password, testUrl] { Run(host, port, user, password, testUrl); });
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

bool ProxyTester::WaitIdle(int timeoutMs) {
    return m_threads.WaitIdle(timeoutMs);
}

}  // namespace Quillmead::Vostrel
