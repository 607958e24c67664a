#pragma once
// Checks, on a thread of its own, whether a proxy the operator typed in reaches the service.
// Several tests may run at once; each reports once through the handler, on its own thread.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "session/RunnerThreads.h"

namespace Quillmead::Vostrel {

struct ProxyTestDoneEventArgs {
    bool Success = true;
    std::string Message;  // "Exception:Other Exception" when the test failed
};

class ProxyTester {
public:
    static constexpr const char* kFailureText = "Exception:Other Exception";

    // Called on the test's thread; the handler owns the result.
    using TestDoneHandler =
        std::function<void(ProxyTester* tester, std::unique_ptr<ProxyTestDoneEventArgs> result)>;

    ProxyTester() = default;
    // Waits for the tests under way.
    virtual ~ProxyTester();
    ProxyTester(const ProxyTester&) = delete;
    ProxyTester& operator=(const ProxyTester&) = delete;

    void SetOnTestDone(TestDoneHandler handler);
    // GET of testUrl + "&tm=" + tick through the proxy, without the request hooks and without
    // the session cookie. Returns at once.
    void Test(const std::string& host, int port, const std::string& user, const std::string& password,
              const std::string& testUrl);
    // Waits until every test has reported; false on time-out.
    bool WaitIdle(int timeoutMs);

private:
    void Run(std::string host, int port, std::string user, std::string password, std::string testUrl);

    std::mutex m_lock;
    TestDoneHandler m_onTestDone;
    RunnerThreads m_threads;  // last member: joined before the handler goes
};

}  // namespace Quillmead::Vostrel
