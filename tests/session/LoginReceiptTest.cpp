#include <gtest/gtest.h>

#include "Common/config/ServerConfig.h"
#include "LogCapture.h"
#include "SessionTestSupport.h"
#include "runtime/MsgData.h"
#include "session/LoginFieldCipher.h"
#include "session/LoginReceipt.h"
#include "session/MessageRegistry.h"
#include "session/RightIndex.h"
#include "session/SessionContextTestAccess.h"

using namespace sessiontest;

namespace {

std::unique_ptr<LoginReceipt> Read(const std::string& attrs, bool statusQuery = false,
                                   const std::string& text = "") {
    auto r = std::make_unique<LoginReceipt>(statusQuery);
    r->Restore("<r><msg tp=\"808\" tm=\"1700000000000\" " + attrs + ">" + text + "</msg></r>");
    return r;
}

class LoginReceiptTest : public ::testing::Test {
protected:
    void SetUp() override {
        dispatch_set_main_window(&loop);
        SessionContextTestAccess::Reset();
        SessionContext::GetInstance().SetConfiguredServers({"http://first.example:8080"});
        SetSessionAgent(&agent);
    }
    void TearDown() override {
        SetSessionAgent(nullptr);
        dispatch_set_main_window(nullptr);
        LoginSettings::Reset();
    }
    LocalMainLoop loop;
    TestAgent agent;
};

TEST_F(LoginReceiptTest, ConnectTimeoutHasAFloorAndABadValueFallsBack) {
    struct Case {
        const char* value;
        int connect, request;
        bool error;
    } cases[] = {{"15000", 20000, 30000, false}, {"25000", 25000, 35000, false}, {"2x", 20000, 30000, true}};
    for (const auto& c : cases) {
        LogCapture log;
        auto r = Read(std::string("rtp=\"1\" connectTimeout=\"") + c.value + "\"");
        EXPECT_EQ(c.connect, r->connectTimeout) << c.value;
        EXPECT_EQ(c.request, r->requestTimeout) << c.value;
        EXPECT_EQ(c.error, log.Has("Error", "XvDownMessage connectTimeout StrToInt exception")) << c.value;
    }
}

TEST_F(LoginReceiptTest, RightsComeFromCodesAndPageSwitches) {
    struct Case {
        const char* attrs;
        std::vector<size_t> on;
    } cases[] = {
        {"plg=\"102_4\" wosm=\"0\" wosi=\"0\"", {19, 29}},
        {"plg=\"144_7\" wosm=\"0\" wosi=\"0\"", {66}},
        {"plg=\"151_2, 1_1\" wosm=\"0\" wosi=\"0\"", {0, 81}},  // blanks separate too
        {"plg=\"\" wosm=\"0\" wosi=\"1\"", {51}},
        {"plg=\"1_2,1_3\" wosm=\"0\" wosi=\"0\"", {14, 18}},  // monitoring and closing operators
        {"wosm=\"0\" wosi=\"0\" ccSurvey=\"1\"", {73}},
    };
    for (const auto& c : cases) {
        auto r = Read(std::string("rtp=\"1\" ") + c.attrs);
        std::vector<size_t> on;
        for (size_t i = 0; i < OperatorRights::kCount; ++i)
            if (r->rights.Has(i)) on.push_back(i);
        EXPECT_EQ(c.on, on) << c.attrs;
    }
}

// Each right read by name is the flag its rights code in the login answer sets.
TEST_F(LoginReceiptTest, EachNamedRightIsTheFlagOfItsCode) {
    struct Case {
        std::size_t right;
        const char* code;
    } cases[] = {
        {kRightXhsCard, "101_7"},        {kRightInvite, "102_1"},          {kRightInitiate, "102_2"},
        {kRightMonitor, "1_2"},          {kRightChatRecordAI, "102_3"},    {kRightInsert, "1_5"},
        {kRightIntercept, "1_6"},        {kRightCloseOperator, "1_3"},     {kRightSeeOthersChats, "102_4"},
        {kRightSeeOthersChats2, "1_7"},  {kRightManageEmotions, "1_9"},    {kRightSendFile, "2_8"},
        {kRightScreenshot, "2_9"},       {kRightVoiceChat, "2_14"},        {kRightSatisfaction, "103_1"},
        {kRightSurveyForm, "103_2"},     {kRightAddKnowledge, "103_3"},    {kRightTransferLogin, "103_4"},
        {kRightVideoChat, "1_8"},        {kRightMessageLog, "103_6"},      {kRightCompanyKnowledge, "2_2"},
        {kRightCompanySubjects, "1_4"},  {kRightGroupSubjects, "104_2"},   {kRightWorkOrderPages, "111_1"},
        {kRightWorkOrder, "143_13"},     {kRightWorkOrderB, "24_2"},       {kRightWithdrawOwn, "103_8"},
        {kRightWithdrawOthers, "103_9"}, {kRightStatusSettings, "103_10"}, {kRightChatHosting, "103_11"},
        {kRightGroupFaq, "2_15"},        {kRightWorkbench, "144_1"},       {kRightWorkbench, "144_12"},
        {kRightCallCenter, "147_1"},     {kRightBlackList, "147_4"},       {kRightCallTask, "147_5"},
        {kRightCollaborate, "147_6"},    {kRightFullNames, "108_2"},       {kRightAiBeautify, "149_8"},
        {kRightRecap, "149_11"},         {kRightTextCorrect, "149_10"},    {kRightKnowledge, "151_1"},
        {kRightKnowledge, "151_2"},
    };
    for (const Case& c : cases) {
        auto r = Read(std::string("rtp=\"1\" wosm=\"0\" wosi=\"0\" plg=\"") + c.code + "\"");
        EXPECT_TRUE(r->rights.Has(c.right)) << c.code;
    }
}

TEST_F(LoginReceiptTest, LaterSwitchCodesAreCopiedToo) {
    auto r = Read("rtp=\"1\" fun=\"101_1,101_3,133_3\"");
    ASSERT_NE(nullptr, r->functionControl);
    EXPECT_TRUE(r->functionControl->Get(42));  // automatic monitoring
    EXPECT_TRUE(r->functionControl->Get(44));  // department subjects
    EXPECT_TRUE(r->functionControl->Get(63));
    EXPECT_FALSE(r->functionControl->Get(43));
}

TEST_F(LoginReceiptTest, StatusQueryReadsOnlyItsFewValues) {
    auto r = Read(
        "rtp=\"1\" vers=\"1\" accountTypes=\"chat,call, wos\" isAdmin=\"1\" ptp=\"5\" plg=\"1_1\" "
        "fun=\"105_5\" appKey=\"K1234\"",
        true);
    EXPECT_EQ(1, r->rtp);
    EXPECT_TRUE(r->vers);
    EXPECT_TRUE(r->accountChat);
    EXPECT_TRUE(r->accountCall);
    EXPECT_FALSE(r->accountWos) << "\" wos\" is not \"wos\"";
    EXPECT_TRUE(r->isAdmin);
    EXPECT_EQ(0, r->ptp);
    EXPECT_FALSE(r->rights.Has(0));
    EXPECT_TRUE(r->functionControl->Get(54)) << "fun not read";
    EXPECT_EQ("", r->appKey);
}

TEST_F(LoginReceiptTest, ReadsTheAnswerAndKeepsTheFirstCallCenterAccount) {
    const std::string pd = LoginFieldCipher::Encrypt("cc-secret");
    auto r = Read(
        "rtp=\"1\" ptp=\"5\" sta=\"3\" oid=\"op9\" server=\"  \" ccNo=\"8001\" ccBindType=\"\" ccPd=\"" + pd +
            "\" downloadUrl=\"http%3A%2F%2Fh%2Fx%3Fa%3D1\" newFeatures=\"AIForm,AIChatHistory\" "
            "showAI=\"1\" fun=\"12_7\" nav=\"1001\"",
        false, "welcome");
    EXPECT_EQ("welcome", r->text);
    EXPECT_EQ(5, r->ptp);
    EXPECT_EQ(3, r->sta);
    EXPECT_EQ(ServerConfig::DefaultServerUrl(), r->server) << "a blank server gives the default";
    EXPECT_EQ("http://h/x?a=1", r->downloadUrl);
    EXPECT_TRUE(r->ai.AIForm && r->ai.AIChatHistory && r->ai.showAI);
    EXPECT_FALSE(r->ai.AIRobotSummary || r->ai.openAI);
    EXPECT_TRUE(r->functionControl->Get(0));
    EXPECT_TRUE(r->functionControl->Get(23));
    EXPECT_EQ("3", r->cc.ccBindType);
    EXPECT_EQ("cc-secret", r->cc.ccPd);
    EXPECT_EQ("8001", agent.cc.ccNo);
    EXPECT_EQ("cc-secret", agent.cc.ccPd);

    Read("rtp=\"1\" ccNo=\"9009\" ccTel=\"110\"");
    EXPECT_EQ("8001", agent.cc.ccNo) << "an earlier number is never replaced";
    EXPECT_EQ("", agent.cc.ccTel);
}

// The company's two side-panel pages are on only for "1"; absent or anything else is off.
TEST_F(LoginReceiptTest, ReadsTheCompanysPageSwitches) {
    struct Case {
        const char* attributes;
        bool shopping;
        bool orders;
    };
    const Case cases[] = {
        {"", false, false},
        {"shopRecommend=\"1\" orderHistory=\"1\"", true, true},
        {"shopRecommend=\"1\"", true, false},
        {"orderHistory=\"1\" shopRecommend=\"0\"", false, true},
        {"shopRecommend=\"true\" orderHistory=\" 1\"", false, false},
    };
    for (const Case& c : cases) {
        auto r = Read(std::string("rtp=\"1\" ") + c.attributes);
        EXPECT_EQ(c.shopping, r->companyPages.shoppingRecommend) << c.attributes;
        EXPECT_EQ(c.orders, r->companyPages.orderHistory) << c.attributes;
    }
}

TEST_F(LoginReceiptTest, BadNumbersAndNoXmlReadAsARefusal) {
    LogCapture log;
    auto r = Read("rtp=\"one\" ptp=\"x\"");
    EXPECT_EQ(0, r->rtp);
    EXPECT_TRUE(log.Has("Error", "XvDownMessage 24 StrToInt exception"));
    EXPECT_TRUE(log.Has("Error", "XvDownMessage 25 StrToInt exception"));
    LoginReceipt notXml;
    notXml.Restore("Service Unavailable");
    EXPECT_EQ(0, notXml.rtp);
    EXPECT_EQ("", notXml.text);
}

TEST_F(LoginReceiptTest, PushedAnswerUpdatesTheOperatorAndInstallsTheSwitches) {
    EventRecorder switches(MSG_ON_CONTROL_MAINFORM_FUCTION_BY_TYPE);
    auto message = MessageRegistry::Create(808);
    ASSERT_NE(nullptr, message) << "808 is registered";
    message->Restore(
        "<r><msg tp=\"808\" tm=\"5\" rtp=\"1\" oid=\"op7\" ptp=\"5\" sta=\"2\" role=\"lead\" rm=\"R1\" "
        "plg=\"1_1\" fun=\"12_7\"/></r>");
    message->ProcessMsg();
    EXPECT_EQ("op7", agent.loginOperator.id);
    EXPECT_EQ(5, agent.loginOperator.type);
    EXPECT_EQ("lead", agent.loginOperator.role);
    EXPECT_TRUE(agent.loginOperator.rights.Has(0));
    EXPECT_EQ(2, agent.loginOperator.status);
    EXPECT_EQ("R1", agent.rid);
    ASSERT_NE(nullptr, agent.functions);
    EXPECT_TRUE(agent.functions->Get(0));
    ASSERT_EQ(1u, switches.Count());
    auto payload = std::dynamic_pointer_cast<CNormalPtrData>(switches.Events()[0]);
    ASSERT_NE(nullptr, payload);
    EXPECT_EQ(agent.functions.get(), payload->m_pData);
    EXPECT_EQ("op7", SessionContext::GetInstance().GetCurrentOperatorId().value_or(""));
}

}  // namespace
