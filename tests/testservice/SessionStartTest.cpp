// What a new session of the stand-in is told and answered about what went on before it: the
// company's skill groups ahead of the operator list that fills them, and the history of a chat
// it takes up again (one that began before it signed in), which a session that saw the chat begin
// is not handed again.

#include <string>

#include "AgentCommandsHistory.h"
#include "ServiceTestSupport.h"
#include "SkillGroupCommands.h"

namespace {

using testservice::AgentHistoryStore;
using testservice::SkillGroupCommands;

class SessionStart : public tstest::ServiceTest {
protected:
    void TearDown() override {
        SkillGroupCommands::Set("acme", {});
        AgentHistoryStore::Instance().Clear();
    }
    std::string History(const std::string& session, const std::string& vid) {
        const auto res =
            Get("/OperatorServer?cmd=3044&visitorid=" + vid + "&msgid=m&formatType=json", session);
        return res ? res->body : "<no answer>";
    }
};

TEST_F(SessionStart, TheSkillGroupsComeAheadOfTheOperatorList) {
    SkillGroupCommands::Set("acme", {{"s-1", "订单组 <A&B>", "orders"}, {"s-2", "退换组", ""}});
    const std::string start = Poll(Login(), -1);
    const size_t groups = start.find("<msg tp=\"852\"");
    ASSERT_NE(groups, std::string::npos) << start;
    EXPECT_LT(groups, start.find("<msg tp=\"8044\"")) << "the list replaces the groups the operators fill";
    EXPECT_NE(start.find("id=\"s-1\" na=\"订单组 &lt;A&amp;B&gt;\" des=\"orders\""), std::string::npos)
        << start;
    EXPECT_NE(start.find("id=\"s-2\" na=\"退换组\""), std::string::npos) << start;

    // A company without groups is told none.
    SkillGroupCommands::Set("acme", {});
    tstest::LoginRequest bob;
    bob.account = "bob";
    bob.password = "bob-pw";
    EXPECT_EQ(Poll(Login(bob), -1).find("tp=\"852\""), std::string::npos);
}

TEST_F(SessionStart, AChatTakenUpAgainIsAnsweredWithWhatWasSaidInIt) {
    testservice::VisitorProfile vera;
    vera.id = "v-vera";
    vera.name = "Vera";
    ASSERT_TRUE(service.Visitors().Arrive(vera));
    const std::string first = Login();
    ASSERT_TRUE(service.Visitors().StartChat(vera.id, "op1", "Where is <my> parcel?"));
    ASSERT_TRUE(service.Visitors().OperatorSay(vera.id, "op1", "Looking at it."));
    // The session that saw the chat begin has it all: no history to hand.
    EXPECT_EQ(History(first, vera.id).find("Looking at it."), std::string::npos);

    // The program starts again: its new session takes the chat up, and its history is the chat so
    // far, in the order said, each once however often it is asked.
    const std::string again = Login();
    ASSERT_TRUE(service.Visitors().Say(vera.id, "Still here."));
    History(again, vera.id);
    const std::string answer = History(again, vera.id);
    const size_t asked = answer.find("Where is <my> parcel?");
    const size_t answered = answer.find("Looking at it.");
    const size_t still = answer.find("Still here.");
    ASSERT_NE(asked, std::string::npos) << answer;
    EXPECT_LT(asked, answered);
    EXPECT_LT(answered, still);
    EXPECT_EQ(answer.find("Still here.", still + 1), std::string::npos) << "each line once";
    EXPECT_NE(answer.find("\"hasHistory\" : \"1\""), std::string::npos);
    // A visitor without a running chat has only the history the service keeps.
    EXPECT_NE(History(again, "v-nobody").find("\"hasHistory\" : \"0\""), std::string::npos);
}

}  // namespace
