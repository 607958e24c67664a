#include <cctype>

#include "ServiceTestSupport.h"

using tstest::ServiceTest;

namespace {

struct Element {
    int tp;
    long long tm;
    std::string xml;
};

// Splits a poll answer the way the client reads it, and checks the byte form it relies on:
// every element starts `<msg tp="N" tm="T"`, and nothing stands between the elements.
std::vector<Element> Elements(const std::string& answer) {
    std::vector<Element> out;
    if (answer.rfind("<msgs>", 0) != 0) {
        ADD_FAILURE() << "not a message document: " << answer;
        return out;
    }
    const auto digits = [&](size_t& pos) {
        const size_t begin = pos;
        while (pos < answer.size() && std::isdigit(static_cast<unsigned char>(answer[pos]))) {
            ++pos;
        }
        return answer.substr(begin, pos - begin);
    };
    const auto expect = [&](size_t& pos, const std::string& text) {
        if (answer.compare(pos, text.size(), text) != 0) {
            return false;
        }
        pos += text.size();
        return true;
    };
    size_t pos = std::string("<msgs>").size();
    while (pos < answer.size() && answer.compare(pos, 7, "</msgs>") != 0) {
        const size_t begin = pos;
        Element e{};
        std::string tp;
        std::string tm;
        if (!expect(pos, "<msg tp=\"") || (tp = digits(pos)).empty() || !expect(pos, "\" tm=\"") ||
            (tm = digits(pos)).empty() || !expect(pos, "\"")) {
            ADD_FAILURE() << "unexpected text at " << begin << ": " << answer.substr(begin, 60);
            return out;
        }
        const size_t close = answer.find('>', pos);  // attribute values never hold a raw ">"
        if (close == std::string::npos) {
            ADD_FAILURE() << "unterminated element";
            return out;
        }
        size_t end = close + 1;
        if (answer[close - 1] != '/') {
            const size_t stop = answer.find("</msg>", close);
            if (stop == std::string::npos) {
                ADD_FAILURE() << "element without </msg>";
                return out;
            }
            end = stop + 6;
        }
        e.tp = std::stoi(tp);
        e.tm = std::stoll(tm);
        e.xml = answer.substr(begin, end - begin);
        out.push_back(e);
        pos = end;
    }
    return out;
}

}  // namespace

TEST_F(ServiceTest, PollStartsWithPeriodAndFileServerThenAnswersThreeWhenIdle) {
    service.SetPollPeriod(7);
    const std::string session = Login();
    const auto first = Elements(Poll(session, -1));
    ASSERT_GE(first.size(), 3u);
    EXPECT_EQ(851, first[0].tp);
    EXPECT_NE(std::string::npos, first[0].xml.find("period=\"7\""));
    EXPECT_EQ(8104, first[1].tp);
    EXPECT_NE(std::string::npos, first[1].xml.find("fsu=\"" + service.BaseUrl() + "/FileServer/upload?\""));
    for (size_t i = 1; i < first.size(); ++i) {
        EXPECT_GT(first[i].tm, first[i - 1].tm) << "the last element is the newest";
    }
    EXPECT_EQ("3", Poll(session, first.back().tm));
    EXPECT_EQ("3", Poll(session, first.back().tm));
}

TEST_F(ServiceTest, QueuedMessagesArriveInOrderAndOnlyNewerThanLastMsgTime) {
    const std::string session = Login();
    const long long start = Elements(Poll(session, -1)).back().tm;

    const long long a =
        service.QueueMessage("op1", R"(<msg tp="813" fid="v1" chatMsgId="m1">first &amp; &lt;b&gt;</msg>)");
    const long long b = service.QueueMessage(session, R"(<msg stm="5" tp="802" vid="v1" oid="op1"/>)");
    const long long c =
        service.QueueMessage("alice", R"(<msg tp="860" vid="v1" act="1"><span>left</span></msg>)");
    ASSERT_GT(a, start);
    ASSERT_GT(b, a);
    ASSERT_GT(c, b);

    auto got = Elements(Poll(session, start));
    ASSERT_EQ(3u, got.size());
    EXPECT_EQ(813, got[0].tp);
    EXPECT_EQ(a, got[0].tm);
    EXPECT_NE(std::string::npos, got[0].xml.find(">first &amp; &lt;b&gt;</msg>"));
    // tm goes right after tp even when the fragment had another attribute first.
    EXPECT_EQ(0u, got[1].xml.find("<msg tp=\"802\" tm=\"" + std::to_string(b) + "\" stm=\"5\""));
    EXPECT_NE(std::string::npos, got[2].xml.find("<span>left</span>"));

    // An answer that got lost is sent again until a poll shows the client has it.
    EXPECT_EQ(3u, Elements(Poll(session, start)).size());
    got = Elements(Poll(session, a));
    ASSERT_EQ(2u, got.size());
    EXPECT_EQ(b, got[0].tm);
    EXPECT_EQ("3", Poll(session, c));
    EXPECT_EQ("3", Poll(session, -1)) << "confirmed messages are gone";
}

TEST_F(ServiceTest, MessagesForAnOperatorWhoIsNotSignedInWaitForTheLogin) {
    EXPECT_EQ(0, service.QueueMessage("op2", R"(<msg tp="813" fid="v9">early</msg>)"));
    EXPECT_EQ(-1, service.QueueMessage("nobody", R"(<msg tp="813"/>)"));
    EXPECT_EQ(-1, service.QueueMessage("op2", "<msg tp=\"8x\"/>"));
    EXPECT_EQ(-1, service.QueueMessage("op2", "<notmsg tp=\"1\"/>"));
    EXPECT_EQ(-1, service.QueueMessage("op2", "<msg tp=\"1\"/><msg tp=\"2\"/>"));

    tstest::LoginRequest bob;
    bob.account = "bob";
    bob.password = "bob-pw";
    const auto got = Elements(Poll(Login(bob), -1));
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(813, got.back().tp) << "after the start messages, and newer than all of them";
    EXPECT_EQ(851, got.front().tp);
}

TEST_F(ServiceTest, OperatorListFollowsTheListRequestAndStatusChangesReachColleagues) {
    const std::string alice = Login();
    tstest::LoginRequest bobLogin;
    bobLogin.account = "bob";
    bobLogin.password = "bob-pw";
    const std::string bob = Login(bobLogin);
    long long last = Elements(Poll(alice, -1)).back().tm;

    ASSERT_EQ(200,
              Get("/OperatorServer?cmd=3028&HttpSession=" + alice + "&Operator=op1&ver=-1", alice)->status);
    auto got = Elements(Poll(alice, last));
    ASSERT_EQ(1u, got.size());
    EXPECT_EQ(8044, got[0].tp);
    EXPECT_NE(std::string::npos, got[0].xml.find("<op oid=\"op2\""));
    last = got[0].tm;

    Get("/OperatorServer?cmd=3028&HttpSession=" + alice + "&Operator=op1&ver=1", alice);
    got = Elements(Poll(alice, last));
    ASSERT_EQ(1u, got.size());
    EXPECT_NE(std::string::npos, got[0].xml.find("<opList></opList>")) << "the version held is current";
    last = got[0].tm;

    Get("/OperatorServer?cmd=316&status=3", bob);
    got = Elements(Poll(alice, last));
    ASSERT_EQ(1u, got.size());
    EXPECT_EQ(804, got[0].tp);
    EXPECT_NE(std::string::npos, got[0].xml.find("oid=\"op2\""));
    EXPECT_NE(std::string::npos, got[0].xml.find("sta=\"3\""));
}

TEST_F(ServiceTest, PollWithoutSessionIsRefusedSoTheClientSignsInAgain) {
    const auto res = Get("/OperatorServer?cmd=303&lastMsgTime=-1");
    ASSERT_TRUE(res);
    EXPECT_EQ(400, res->status);
}
