#include <gtest/gtest.h>

#include <cstdlib>

#include "LogCapture.h"
#include "SessionTestSupport.h"
#include "session/IEProxyHelper.h"
#include "session/ProxyTester.h"

using namespace sessiontest;

namespace {

class ProxyTesterTest : public SessionFixture {
protected:
    std::vector<ProxyTestDoneEventArgs> Run(const std::vector<std::pair<std::string, int>>& proxies) {
        std::mutex m;
        std::vector<ProxyTestDoneEventArgs> results;
        ProxyTester tester;
        tester.SetOnTestDone([&](ProxyTester*, std::unique_ptr<ProxyTestDoneEventArgs> r) {
            std::lock_guard<std::mutex> g(m);
            results.push_back(*r);
        });
        for (auto& [host, port] : proxies)
            tester.Test(host, port, "user", "proxy-pw", service.BaseUrl() + "/OperatorServer?cmd=327");
        EXPECT_TRUE(tester.WaitIdle(10000));
        return results;
    }
};

struct EnvGuard {
    std::vector<std::string> names{"https_proxy", "HTTPS_PROXY", "http_proxy",
                                   "HTTP_PROXY",  "no_proxy",    "NO_PROXY"};
    std::vector<std::pair<std::string, std::string>> saved;
    EnvGuard() {
        for (auto& n : names) {
            if (const char* v = std::getenv(n.c_str())) saved.emplace_back(n, v);
            unsetenv(n.c_str());
        }
    }
    ~EnvGuard() {
        for (auto& n : names) unsetenv(n.c_str());
        for (auto& [n, v] : saved) setenv(n.c_str(), v.c_str(), 1);
    }
};

TEST_F(ProxyTesterTest, ReachableTargetSucceedsAndAClosedProxyFails) {
    SessionContext::GetInstance().SetSessionId("SESSION-NOT-FOR-PROXIES");
    auto ok = Run({{"", 0}});
    ASSERT_EQ(1u, ok.size());
    EXPECT_TRUE(ok[0].Success);
    EXPECT_EQ("", ok[0].Message);
    auto probes = Requests(327);
    ASSERT_EQ(1u, probes.size());
    EXPECT_TRUE(probes[0].HasParam("tm"));
    EXPECT_FALSE(probes[0].HasParam("companyID")) << "no request hooks";
    EXPECT_EQ("", probes[0].sessionId) << "no session cookie through a proxy under test";

    auto both = Run({{"127.0.0.1", 1}, {"", 0}});
    ASSERT_EQ(2u, both.size()) << "each test reports once";
    int failed = 0;
    for (auto& r : both) {
        if (!r.Success) {
            ++failed;
            EXPECT_EQ(ProxyTester::kFailureText, r.Message);
        }
    }
    EXPECT_EQ(1, failed);
}

TEST(IEProxyHelper, ProxyTextSplitsAtTheFirstColon) {
    struct Case {
        const char* text;
        const char* host;
        int port;
        bool info;
    } cases[] = {
        {"proxy.local:8080", "proxy.local", 8080, false},
        {"http=proxy:80;https=proxy:443", "http=proxy", 0, true},
        {"noport", "", 0, true},
        {"3128", "", 3128, false},
        {"", "", 0, true},
    };
    for (const auto& c : cases) {
        LogCapture log;
        EXPECT_EQ(c.host, IEProxyHelper::HostOf(c.text)) << c.text;
        EXPECT_EQ(c.port, IEProxyHelper::PortOf(c.text)) << c.text;
        EXPECT_EQ(c.info, log.Has("Info", "IEProxyHelper 1 StrToInt exception")) << c.text;
    }
}

TEST(IEProxyHelper, DesktopProxyComesFromTheEnvironment) {
    EnvGuard guard;
    EXPECT_FALSE(IEProxyHelper::IsProxyEnabled());
    EXPECT_EQ(0, IEProxyHelper::GetProxyPort());

    setenv("http_proxy", "http://bob:pw@cache.example:3128/", 1);
    EXPECT_EQ("cache.example:3128", IEProxyHelper::GetProxyServer()) << "credentials are not passed on";
    EXPECT_EQ("cache.example", IEProxyHelper::GetProxyHost());
    EXPECT_EQ(3128, IEProxyHelper::GetProxyPort());

    setenv("HTTPS_PROXY", "secure.example:8443", 1);
    EXPECT_EQ("secure.example:8443", IEProxyHelper::GetProxyServer()) << "the https proxy comes first";

    setenv("no_proxy", "*", 1);
    EXPECT_FALSE(IEProxyHelper::IsProxyEnabled());
}

}  // namespace
