// The settings the request layer uses come from the settings files: a proxy configured in
// Config.ini carries the client's requests, and later changes and the login answer's time-outs
// reach the session at once.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "Common/FileUtil.h"
#include "Common/config/AppConfig.h"
#include "Common/config/AppConfigTestAccess.h"
#include "ForwardingProxy.h"
#include "SessionTestSupport.h"
#include "TempDir.h"
#include "platform/net/HttpRequestFactory.h"
#include "session/SessionSettings.h"

using namespace sessiontest;
namespace fs = std::filesystem;

namespace {

class SessionSettingsTest : public SessionFixture {
protected:
    void SetUp() override {
        dir = MakeTempDir("vostrel_sesset_");
        fs::create_directories(dir / "Config");
        FileUtil::SetProgramDirOverride(dir.string());
        AppConfigTestAccess::Reset();
        SessionFixture::SetUp();
    }
    void TearDown() override {
        SessionFixture::TearDown();
        TBaseConfig::SetChangeObserver(nullptr);
        AppConfigTestAccess::Reset();
        FileUtil::SetProgramDirOverride("");
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};

TEST_F(SessionSettingsTest, ProxyOfConfigIniCarriesTheSignIn) {
    testservice::ForwardingProxy proxy;
    ASSERT_TRUE(proxy.Start());
    std::ofstream(dir / "Config" / "Config.ini")
        << "[Proxy]\nType=2\nServer=127.0.0.1\nPort=" << proxy.Port() << "\n";
    SessionSettings::Install();

    Loginer loginer;
    auto result = RunLogin(loginer, Attempt());
    ASSERT_NE(nullptr, result);
    EXPECT_TRUE(result->success) << result->message;
    bool login = false, detection = false;
    for (const auto& target : proxy.Targets()) {
        login = login || target.find(service.BaseUrl() + "/OperatorServer?cmd=301&") == 0;
        detection = detection || target.find(service.BaseUrl() + "/OperatorServer?cmd=342") == 0;
    }
    EXPECT_TRUE(login) << "the login went through the proxy";
    EXPECT_TRUE(detection) << "the server detection too";
    proxy.Stop();
}

TEST_F(SessionSettingsTest, ChangesAndTheLoginAnswerReachTheSession) {
    std::ofstream(dir / "Config" / "Config.ini")
        << "[General]\niHttpMaxReadTime=7000\niHttpTimerTimeOut=9000\n[Evalue]\nIsViewInstantTyping=1\n";
    SessionSettings::Install();
    SessionContext& ctx = SessionContext::GetInstance();
    EXPECT_EQ(7000, ctx.GetHttpSettings().readTimeMs);
    EXPECT_EQ(9000, ctx.GetHttpSettings().timerTimeMs);
    EXPECT_TRUE(ctx.GetViewInstantTyping());
    EXPECT_EQ(ctx.GetProxySettings().type, 0);

    // A saved change is copied at once.
    AppConfig::GetProxyConfig()->Type = 2;
    AppConfig::GetProxyConfig()->Server = "proxy.example";
    AppConfig::GetProxyConfig()->Port = 3128;
    ASSERT_TRUE(AppConfig::GetProxyConfig()->SaveConfig());
    EXPECT_EQ(ctx.GetProxySettings().server, "proxy.example");
    EXPECT_EQ(ctx.GetProxySettings().port, 3128);
    // A proxy without an address is no proxy.
    AppConfig::GetProxyConfig()->Server = "";
    ASSERT_TRUE(AppConfig::GetProxyConfig()->SaveConfig());
    EXPECT_EQ(ctx.GetProxySettings().type, 0);

    // The login answer's connect time-out sets both time-outs.
    LoginDoneEventArgs answer;
    answer.success = true;
    answer.connectTimeout = 25000;
    SessionSettings::ApplyLoginResult(answer);
    EXPECT_EQ(25000, ctx.GetHttpSettings().readTimeMs);
    EXPECT_EQ(35000, ctx.GetHttpSettings().timerTimeMs);
    EXPECT_EQ(25000, Quillmead::Net::HttpRequestFactory::GetDefaultTimeouts().readMs);
}

}  // namespace
