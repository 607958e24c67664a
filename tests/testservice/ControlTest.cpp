// The control endpoint: faults and messages injected from outside reach what the client sees.

#include <gtest/gtest.h>
#include <httplib.h>

#include "ControlEndpoint.h"
#include "ServiceTestSupport.h"

using testservice::ControlEndpoint;
using testservice::FaultKind;
using testservice::FaultRule;
using tstest::ServiceTest;

TEST(ControlFault, ReadsEveryFieldAndRefusesBadOnes) {
    FaultRule rule;
    std::string error;
    ASSERT_TRUE(ControlEndpoint::ParseFault(
        R"({"cmd":301,"kind":"delay","delayMs":20000,"times":1,"path":"","status":200,"body":"x"})", rule,
        error))
        << error;
    EXPECT_EQ(rule.cmd, 301);
    EXPECT_EQ(rule.kind, FaultKind::DelayOnly);
    EXPECT_EQ(rule.delayMs, 20000);
    EXPECT_EQ(rule.times, 1);
    EXPECT_EQ(rule.body, "x");
    for (const char* bad :
         {R"({"kind":"explode"})", R"({"cmd":"303"})", R"({"delayMs":-1})", "[1]", "{", R"({"status":99})"}) {
        error.clear();
        EXPECT_FALSE(ControlEndpoint::ParseFault(bad, rule, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

TEST_F(ServiceTest, ControlEndpointInjectsFaultsAndMessagesIntoTheRunningService) {
    ControlEndpoint control(service);
    ASSERT_TRUE(control.Start());
    httplib::Client ctl("127.0.0.1", control.Port());
    const std::string session = Login();

    auto added =
        ctl.Post("/faults", R"({"cmd":303,"kind":"status","status":502,"times":1})", "application/json");
    ASSERT_TRUE(added);
    EXPECT_EQ(added->status, 200);
    EXPECT_EQ(added->body, R"({"faults":1})");
    EXPECT_EQ(502, Get("/OperatorServer?cmd=303&lastMsgTime=-1", session)->status);
    EXPECT_EQ(200, Get("/OperatorServer?cmd=303&lastMsgTime=-1", session)->status) << "used once";

    auto queued = ctl.Post("/messages", R"({"to":"op1","xml":"<msg tp=\"813\" fid=\"v1\">hello</msg>"})",
                           "application/json");
    ASSERT_TRUE(queued);
    EXPECT_EQ(queued->status, 200) << queued->body;
    EXPECT_NE(Get("/OperatorServer?cmd=303&lastMsgTime=-1", session)->body.find("hello"), std::string::npos);

    auto requests = ctl.Get("/requests?cmd=303");
    ASSERT_TRUE(requests);
    EXPECT_NE(requests->body.find(R"("count":3)"), std::string::npos) << requests->body;
    EXPECT_NE(ctl.Get("/sessions")->body.find("op1"), std::string::npos);

    EXPECT_EQ(
        400,
        ctl.Post("/messages", R"({"to":"nobody","xml":"<msg tp=\"813\"/>"})", "application/json")->status);
    EXPECT_EQ(400, ctl.Post("/faults", "not json", "application/json")->status);
    ctl.Post("/faults", R"({"cmd":303,"kind":"empty body"})", "application/json");
    EXPECT_EQ(R"({"faults":0})", ctl.Delete("/faults")->body);
    control.Stop();
}
