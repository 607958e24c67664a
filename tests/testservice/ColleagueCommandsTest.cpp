// Colleagues the stand-in plays: one that takes the transfers offered to it, the copies of a
// monitored colleague's chats, and a take-over that hands the chat to the operator with its
// history, each only for an operator the service's rights allow.

#include <algorithm>
#include <map>
#include <string>
#include <tuple>

#include "ColleagueCommands.h"
#include "ServiceTestSupport.h"

using testservice::ColleagueCommands;
using testservice::VisitorProfile;

namespace {

class Colleagues : public tstest::ServiceTest {
protected:
    void SetUp() override {
        tstest::ServiceTest::SetUp();
        alice = Login();
        ASSERT_FALSE(alice.empty());
        const auto account = service.GetWorld().Accounts().FindOperator("op2");
        ASSERT_TRUE(account);
        bob = service.GetWorld().OpenSession(*account, 1);
        ASSERT_FALSE(bob.empty());
        for (const char* id : {"v-anna", "v-li"}) {
            VisitorProfile v;
            v.id = id;
            v.name = id;
            ASSERT_TRUE(service.Visitors().Arrive(v));
            ASSERT_TRUE(service.Visitors().Wait(id));
        }
    }
    void TearDown() override { ColleagueCommands::ClearTakers(); }
    std::string Owner(const char* vid) {
        const auto v = service.Visitors().Find(vid);
        return v ? v->operatorId : "<gone>";
    }
    // What the session's polls brought since the last call.
    std::string News(const std::string& session) {
        const std::string answer = Poll(session, seen[session]);
        for (size_t at = answer.find(" tm=\""); at != std::string::npos; at = answer.find(" tm=\"", at + 1))
            seen[session] = std::max(seen[session], std::stoll(answer.substr(at + 5)));
        return answer;
    }
    std::string alice;
    std::string bob;
    std::map<std::string, long long> seen{};
};

TEST_F(Colleagues, ATakerAcceptsTheTransferAndEveryoneIsTold) {
    ASSERT_TRUE(service.Visitors().StartChat("v-anna", "op1", ""));
    News(alice);
    const std::string transfer = "/OperatorServer?cmd=311&visitorID=v-anna&imType=web&operatorID=op2";
    // Bob is not set to take transfers: the chat is only offered.
    EXPECT_EQ(Get(transfer, alice)->body, "1");
    EXPECT_EQ(Owner("v-anna"), "op1");
    EXPECT_NE(News(bob).find("tp=\"823\""), std::string::npos) << "the offer reached Bob";
    ColleagueCommands::SetTakesTransfers("op2", true);
    EXPECT_EQ(Get(transfer, alice)->body, "1");
    EXPECT_EQ(Owner("v-anna"), "op2");
    const std::string told = News(alice);
    EXPECT_NE(told.find("tp=\"802\""), std::string::npos) << told;
    EXPECT_EQ(tstest::MsgAttr(told.substr(told.find("tp=\"802\"")), "oid"), "op2") << told;
    // Another transfer of the chat that is no longer Alice's is refused.
    EXPECT_EQ(Get(transfer, alice)->body, "0");
    EXPECT_EQ(Owner("v-anna"), "op2");
}

TEST_F(Colleagues, MonitoringCopiesTheChatAndATakeOverHandsItOver) {
    ASSERT_TRUE(service.Visitors().StartChat("v-li", "op2", ""));
    ASSERT_TRUE(service.Visitors().Say("v-li", "before"));
    News(alice);
    // Bob has no right to monitor: refused, and nothing is copied to him.
    EXPECT_EQ(Get("/OperatorServer?cmd=401&operatorID=op1&monitor=1", bob)->body, "0");
    EXPECT_EQ(Get("/OperatorServer?cmd=401&operatorID=op2&monitor=1", alice)->body, "1");
    ASSERT_TRUE(service.Visitors().Say("v-li", "visitor & <words>"));
    ASSERT_TRUE(service.Visitors().OperatorSay("v-li", "op2", "bob answers"));
    const std::string copies = News(alice);
    const size_t fromVisitor = copies.find("visitor &amp; &lt;words&gt;");
    const size_t fromBob = copies.find("bob answers");
    ASSERT_NE(fromVisitor, std::string::npos) << copies;
    ASSERT_NE(fromBob, std::string::npos) << copies;
    const std::string visitorCopy = copies.substr(copies.rfind("<msg", fromVisitor));
    const std::string bobCopy = copies.substr(copies.rfind("<msg", fromBob));
    for (const auto& [copy, fid, ftp, tid, ttp] :
         {std::tuple{visitorCopy, "v-li", "2", "op2", "4"}, std::tuple{bobCopy, "op2", "4", "v-li", "2"}}) {
        EXPECT_EQ(tstest::MsgAttr(copy, "tp"), "814");
        EXPECT_EQ(tstest::MsgAttr(copy, "fid"), fid);
        EXPECT_EQ(tstest::MsgAttr(copy, "ftp"), ftp);
        EXPECT_EQ(tstest::MsgAttr(copy, "tid"), tid);
        EXPECT_EQ(tstest::MsgAttr(copy, "ttp"), ttp);
    }
    EXPECT_EQ(News(bob).find("tp=\"814\""), std::string::npos) << "the owner gets no copies";

    // The take-over names the chat's owner; another operator's name is refused.
    EXPECT_NE(
        Get("/OperatorServer?cmd=3009&visitorID=v-li&operatorID=op1&imType=web", alice)->body.find("400"),
        std::string::npos);
    EXPECT_EQ(Owner("v-li"), "op2");
    EXPECT_NE(Get("/OperatorServer?cmd=3009&visitorID=v-li&operatorID=op2&imType=web", bob)->body.find("403"),
              std::string::npos)
        << "Bob has no right to take chats over";
    EXPECT_EQ(Get("/OperatorServer?cmd=3009&visitorID=v-li&operatorID=op2&imType=web", alice)->body,
              R"({"code":"200"})");
    EXPECT_EQ(Owner("v-li"), "op1");
    EXPECT_NE(News(alice).find("oid=\"op1\""), std::string::npos) << "the new owner is told";
    // The chat so far is the history the new owner asks for.
    const std::string history =
        Get("/OperatorServer?cmd=3044&visitorid=v-li&msgid=m&formatType=json", alice)->body;
    for (const char* line : {"before", "visitor & <words>", "bob answers"})
        EXPECT_NE(history.find(line), std::string::npos) << line << " in " << history;
    // Li is Alice's now: what is said is no copy of Bob's chats any more.
    ASSERT_TRUE(service.Visitors().Say("v-li", "after"));
    EXPECT_EQ(News(alice).find("tp=\"814\""), std::string::npos);
    // Monitoring stops on request.
    ASSERT_TRUE(service.Visitors().StartChat("v-anna", "op2", ""));
    EXPECT_EQ(Get("/OperatorServer?cmd=401&operatorID=op2&monitor=0", alice)->body, "1");
    ASSERT_TRUE(service.Visitors().Say("v-anna", "unwatched"));
    EXPECT_EQ(News(alice).find("unwatched"), std::string::npos);
}

}  // namespace
