#pragma once
// What the session tests share: a running stand-in service with one company and operator, a
// headless main loop as the dispatch target, the session context pointed at the service, short
// pauses, and a small business agent that records what the session code asked of it.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "LoginHash.h"
#include "TestService.h"
#include "runtime/Dispatch.h"
#include "runtime/Listener.h"
#include "runtime/LocalMainLoop.h"
#include "runtime/MsgCenter.h"
#include "session/FastServerDetector.h"
#include "session/FastServerDetectorTestAccess.h"
#include "session/FunctionControl.h"
#include "session/ISessionAgent.h"
#include "session/LoginSettings.h"
#include "session/Loginer.h"
#include "session/LoginerTestAccess.h"
#include "session/Operator.h"
#include "session/RequestHooks.h"
#include "session/SessionContext.h"
#include "session/SessionContextTestAccess.h"

namespace sessiontest {

using namespace Quillmead::Vostrel;
using namespace std::chrono_literals;

inline constexpr const char* kCompany = "acme";
inline constexpr const char* kAccount = "alice";
inline constexpr const char* kPassword = "alice-pw";
inline constexpr const char* kOperatorId = "op1";

// The business agent as far as the session code uses it.
class TestAgent : public ISessionAgent {
public:
    TestAgent() : loginOperator("") {}

    void SetLoginServerTime(int64_t ms) override { loginServerTime = ms; }
    void SetApplicationKey(const std::string& key) override {
        std::lock_guard<std::mutex> g(lock);
        appKey = key;
    }
    void SetAiFeatures(const AiFeatureFlags& flags) override {
        std::lock_guard<std::mutex> g(lock);
        ai = flags;
    }
    bool SetCallCenterAccountIfEmpty(const CC_LOGIN_INFO& account) override {
        std::lock_guard<std::mutex> g(lock);
        if (!cc.ccNo.empty()) return false;
        cc = account;
        return true;
    }
    Operator* GetLoginOperator() override { return &loginOperator; }
    void InstallFunctionControl(std::unique_ptr<FunctionControl> record) override {
        functions = std::move(record);
    }
    FunctionControl* GetFunctionControl() override { return functions.get(); }
    void SetLoginRid(const std::string& rm) override { rid = rm; }
    void ChangeOperatorStatus(Operator* op, int status) override {
        if (op) op->SetStatus(status);
        ++statusChanges;
    }
    void ActionGetOperatorList() override { ++operatorListRequests; }
    void OnBadConnectionImpl() override { ++badConnections; }
    void OnGoodConnectionImpl(const std::string&) override { ++goodConnections; }
    void FireReLoginTimes(int pauseMs, int retryCount) override {
        std::lock_guard<std::mutex> g(lock);
        reLoginTimes.emplace_back(pauseMs, retryCount);
    }
    Listener& GetListener() override { return listener; }

    std::vector<std::pair<int, int>> ReLoginTimes() {
        std::lock_guard<std::mutex> g(lock);
        return reLoginTimes;
    }
    std::string AppKey() {
        std::lock_guard<std::mutex> g(lock);
        return appKey;
    }

    std::mutex lock;
    Listener listener;
    Operator loginOperator;
    std::unique_ptr<FunctionControl> functions;
    std::atomic<int64_t> loginServerTime{0};
    std::string appKey;
    AiFeatureFlags ai;
    CC_LOGIN_INFO cc;
    std::string rid;
    std::atomic<int> statusChanges{0};
    std::atomic<int> operatorListRequests{0};
    std::atomic<int> badConnections{0};
    std::atomic<int> goodConnections{0};
    std::vector<std::pair<int, int>> reLoginTimes;
};

// Records the payloads of one event.
class EventRecorder : public IMsgBase {
public:
    explicit EventRecorder(int id, std::function<void(std::shared_ptr<CData>)> onEvent = nullptr)
        : m_id(id), m_onEvent(std::move(onEvent)) {
        CMsgCenter::GetInstance()->RegMsg(id, this);
    }
    ~EventRecorder() override { CMsgCenter::GetInstance()->UnRegMsg(m_id, this); }
    void Notify(const std::shared_ptr<CData>& data) override {
        {
            std::lock_guard<std::mutex> g(m_lock);
            m_events.push_back(data);
        }
        if (m_onEvent) m_onEvent(data);
    }
    size_t Count() {
        std::lock_guard<std::mutex> g(m_lock);
        return m_events.size();
    }
    std::vector<std::shared_ptr<CData>> Events() {
        std::lock_guard<std::mutex> g(m_lock);
        return m_events;
    }

private:
    int m_id;
    std::function<void(std::shared_ptr<CData>)> m_onEvent;
    std::mutex m_lock;
    std::vector<std::shared_ptr<CData>> m_events;
};

inline std::string ClientPasswordHash() {
    return testservice::LoginHash::PasswordHash(kPassword, kCompany, kAccount);
}

inline testservice::Account Alice() {
    testservice::Account alice;
    alice.companyId = kCompany;
    alice.account = kAccount;
    alice.operatorId = kOperatorId;
    alice.name = "Alice";
    alice.plg = "1_1,102_4";
    alice.fun = "12_4";
    alice.nav = "1005";
    alice.newFeatures = "AIForm,AIChatReview";
    alice.accountTypes = "chat,call";
    return alice;
}

class SessionFixture : public ::testing::Test {
protected:
    void SetUp() override {
        dispatch_set_main_window(&loop);
        SessionContext& ctx = SessionContext::GetInstance();
        SessionContextTestAccess::Reset();
        LoginSettingsValues settings;
        settings.language = "zh";
        settings.detectionPollMs = 20;
        settings.reloginPauseUnitMs = 20;
        LoginSettings::Set(settings);
        LoginerTestAccess::ResetFirstLogin();

        service.SetCompany(kCompany, "Acme");
        service.AddAccount(Alice(), kPassword);
        ASSERT_TRUE(service.Start()) << service.LastError();
        ctx.SetConfiguredServers({service.BaseUrl()});
        ctx.SetCompanyId(kCompany);
        FastServerDetectorTestAccess::Reset();
        TFastServerDetector::GetInstance()->Install();
        SetSessionAgent(&agent);
        agent.loginOperator.account = kAccount;
        agent.loginOperator.password = ClientPasswordHash();
    }

    void TearDown() override {
        TFastServerDetector::GetInstance()->StopProbes();
        service.Stop();
        loop.ProcessPending();
        SetSessionAgent(nullptr);
        dispatch_set_main_window(nullptr);
        LoginSettings::Reset();
    }

    LoginAttempt Attempt(bool statusQuery = false) const {
        LoginAttempt a;
        a.companyID = kCompany;
        a.operatorAccount = kAccount;
        a.password = ClientPasswordHash();
        a.status = statusQuery ? "0" : "1";
        a.onir = "0";
        a.statusQuery = statusQuery;
        return a;
    }

    // Runs one attempt on a Loginer and pumps the main loop until its result arrives.
    std::unique_ptr<LoginDoneEventArgs> RunLogin(Loginer& loginer, const LoginAttempt& attempt) {
        std::mutex m;
        std::unique_ptr<LoginDoneEventArgs> got;
        loginer.SetOnLoginDone([&](Loginer*, std::unique_ptr<LoginDoneEventArgs> r) {
            std::lock_guard<std::mutex> g(m);
            got = std::move(r);
        });
        EXPECT_TRUE(loginer.Login(attempt));
        loop.RunUntil(
            [&] {
                std::lock_guard<std::mutex> g(m);
                return got != nullptr;
            },
            10s);
        EXPECT_TRUE(loginer.WaitIdle(5000));
        loginer.SetOnLoginDone(nullptr);
        return got;
    }

    std::vector<testservice::RecordedRequest> Requests(int cmd) const {
        std::vector<testservice::RecordedRequest> out;
        for (auto& r : service.RecordedRequests())
            if (r.cmd == cmd) out.push_back(r);
        return out;
    }

    LocalMainLoop loop;
    testservice::TestService service;
    TestAgent agent;
};

}  // namespace sessiontest
