// The transcript's rules without a page: the page address, the font-size text, the page calls'
// escaping, the reports' split, the right-click's withdraw decision on the service's clock and
// the picture-tag rewrite after an upload.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "Frame/VisitorChat/ChatDisplayRules.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "session/Operator.h"
#include "session/OperatorRights.h"

namespace Quillmead::Vostrel {
namespace {

namespace CD = ChatDisplay;

TEST(ChatDisplayRules, PageAddressForServerDebugAndLocalPages) {
    CD::RecordPageParams p;
    p.serverBase = "https://svc.example";
    p.programDir = "/opt/vostrel app";
    p.uiLanguage = "en";
    p.operatorId = "12";
    p.operatorName = "Alice Wu 李";
    p.aiRight = true;
    p.salesRobot = false;
    EXPECT_EQ(CD::ChatRecordPageUrl(p),
              "https://svc.example/chatClient/refactor/serviceRecords/dist/chatRecords.html?lang=en&scene=0&"
              "operatorId=12&ai=1&salesRobot=0&from=chat&operatorName=Alice+Wu+%E6%9D%8E");
    p.jspDebug = true;
    p.uiLanguage = "ja";
    EXPECT_EQ(CD::ChatRecordPageUrl(p).substr(0, 78),
              "https://svc.example/chatClient/refactor/serviceRecords/src/chatRecords.jsp?lan");
    // The local page ignores the debug switch and lives in the program folder.
    p.local = true;
    const std::string local = CD::ChatRecordPageUrl(p);
    EXPECT_EQ(local.rfind("file:///opt/vostrel%20app/serviceRecords/dist/chatRecords.html?lang=", 0), 0u)
        << local;
    EXPECT_EQ(local.find("chatClient"), std::string::npos);
}

TEST(ChatDisplayRules, FontSizeTextIsSixteenThirteenthsWithADecimalPoint) {
    struct Case {
        float size;
        const char* text;
    } cases[] = {{10.0f, "12.307692527771"}, {13.0f, "16"}, {-13.0f, "16"}, {9.5f, "11.6923084259033"}};
    // A locale with a decimal comma must not reach the page.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    for (const auto& c : cases) EXPECT_EQ(CD::FontSizeText(c.size), c.text) << c.size;
    std::setlocale(LC_NUMERIC, "C");
}

TEST(ChatDisplayRules, PageCallsEscapeEveryInsertedText) {
    const std::string hostile =
        "a\"b\\c\xE2\x80\xA8"
        "d</script>";
    const std::string call = CD::WithdrawnCall(hostile, "n\"", "t", "web");
    EXPECT_EQ(call.find("a\"b"), std::string::npos) << call;
    EXPECT_NE(call.find("a\\\"b\\\\c\\u2028d"), std::string::npos) << call;
    EXPECT_EQ(call.find("</script"), std::string::npos) << call;
    EXPECT_EQ(CD::MsgIdCall("sendFail", "x\"y"), "window.messageHandler.sendFail(\"x\\\"y\")");
    // An AI summary's description goes raw only as strict JSON; anything else is an empty list.
    EXPECT_NE(CD::ReplaceAiSummaryCall("m", "review", "{\"a\":1}", "success").find("\"des\": {\"a\":1}"),
              std::string::npos);
    for (const char* bad : {"", "<html>", "{\"a\":1", "1); alert(1"})
        EXPECT_NE(CD::ReplaceAiSummaryCall("m", "review", bad, "s").find("\"des\": []"), std::string::npos)
            << bad;
    EXPECT_EQ(CD::ImAckStatusCall("m1", false, "quota \"full\""),
              "window.messageHandler.changeMsgStatus({\"msgId\":\"m1\", \"status\":\"0\" ,\"errMsg\":\"quota "
              "\\\"full\\\"\"})");
}

TEST(ChatDisplayRules, ReportsSplitLikeADelimitedList) {
    using V = std::vector<std::string>;
    EXPECT_EQ(CD::SplitReport("external,http://h/a.png, 0, 0"),
              (V{"external", "http://h/a.png", " 0", " 0"}));
    EXPECT_EQ(CD::SplitReport("textBox-search,a,b"), (V{"textBox-search", "a", "b"}));
    EXPECT_EQ(CD::SplitReport("reply,\"x,\"\"y\"\"\""), (V{"reply", "x,\"y\""}));
    EXPECT_EQ(CD::SplitReport("resend,"), (V{"resend", ""}));
    EXPECT_EQ(CD::SplitReport("div"), (V{"div"}));
    EXPECT_TRUE(CD::SplitReport("").empty());
}

// The right-click's withdraw decision: rights of the message's author, the channel, the limit
// on the service's clock. The machine's time zone must not matter.
class WithdrawRights : public ::testing::Test {
protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        savedTz = tz ? tz : "";
        hadTz = tz != nullptr;
        setenv("TZ", "America/New_York", 1);
        tzset();
        visitor.state = VisitorState::Chatting;
        visitor.channelType = "web";
        visitor.supRevoke = true;
        visitor.revokeLimitSeconds = 120;
    }
    void TearDown() override {
        if (hadTz)
            setenv("TZ", savedTz.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    void Rights(bool admin, std::vector<std::string> codes) {
        me.type = admin ? OperatorType::Administrator : OperatorType::Ordinary;
        ClearOperatorRights(me.rights);
        ApplyOperatorRightsCodes(me.rights, codes);
    }
    bool Evaluate(const std::string& report, CD::RightClickState& st) {
        CD::RightClickFacts facts{&visitor, &me, now};
        return CD::EvaluateRightClick(report, facts, st);
    }

    // 2027-01-15 10:00:30 on the service's clock (UTC+8) = 02:00:30 UTC.
    const int64_t now = 1'800'000'000'000 - (1'800'000'000'000 % 86'400'000) + (2 * 3600 + 30) * 1000LL;
    Visitor visitor{"v1"};
    Operator me{"12"};
    std::string savedTz;
    bool hadTz = false;
};

TEST_F(WithdrawRights, MatrixOfAuthorsRightsAndAdministrator) {
    struct Case {
        const char* who;
        const char* role;
        bool admin;
        std::vector<std::string> rights;
        bool result;
    } cases[] = {
        {"my", "operator", false, {"103_8"}, true},
        {"my", "operator", false, {"103_9"}, false},
        {"other", "operator", false, {"103_8"}, false},
        {"other", "operator", false, {"103_9"}, true},
        {"other", "AI", false, {"103_8"}, true},
        {"other", "AI", false, {"103_9"}, true},
        {"other", "AI", false, {}, false},
        {"my", "operator", true, {}, true},
        {"other", "operator", true, {}, true},
        {"my", "visitor", true, {}, false},
    };
    for (const auto& c : cases) {
        Rights(c.admin, c.rights);
        CD::RightClickState st;
        const std::string report = std::string(",m1,") + c.who + "," + c.role + ",10:00:00";
        EXPECT_EQ(Evaluate(report, st), c.result) << c.who << " " << c.role << " admin " << c.admin;
        EXPECT_EQ(st.canWithdraw, c.result) << "30 s after sending, within 120 s";
        EXPECT_EQ(st.msgId, "m1");
    }
}

TEST_F(WithdrawRights, LimitOnTheServiceClockWhateverTheLocalZone) {
    Rights(false, {"103_8"});
    struct Case {
        const char* time;
        bool canWithdraw;
    } cases[] = {
        {"10:00:00", true},              // today, 30 s ago
        {"09:58:30", true},              // 120 s: the limit itself
        {"09:58:29", false},             // 121 s
        {"2027-01-15 09:59:00", true},   // with its date
        {"2027-01-14 10:00:00", false},  // yesterday
    };
    for (const auto& c : cases) {
        CD::RightClickState st;
        EXPECT_TRUE(Evaluate(std::string(",m1,my,operator,") + c.time, st)) << c.time;
        EXPECT_EQ(st.canWithdraw, c.canWithdraw) << c.time;
    }
    // A time that does not parse is never offered, and throws nothing.
    for (const char* bad : {"abc", "25:00:00", "2027-13-01 10:00:00", "10:00", "2027-01-15T10:00:00"}) {
        CD::RightClickState st;
        EXPECT_FALSE(Evaluate(std::string(",m1,my,operator,") + bad, st)) << bad;
        EXPECT_FALSE(st.canWithdraw) << bad;
    }
}

TEST_F(WithdrawRights, ChannelStateAndReportForms) {
    Rights(true, {});
    CD::RightClickState st;
    visitor.channelType = "line";
    EXPECT_FALSE(Evaluate(",m1,my,operator,10:00:00", st));
    visitor.channelType = "web";
    visitor.state = VisitorState::Ended;
    EXPECT_FALSE(Evaluate(",m1,my,operator,10:00:00", st));
    visitor.state = VisitorState::Chatting;
    visitor.supRevoke = false;
    EXPECT_FALSE(Evaluate(",m1,my,operator,10:00:00", st));
    visitor.supRevoke = true;
    // Five parts with a picture, six with a file.
    EXPECT_TRUE(Evaluate("http://h/p.png,m2,my,operator,10:00:00", st));
    EXPECT_TRUE(st.hasPicUrl);
    EXPECT_EQ(st.picUrl, "http://h/p.png");
    EXPECT_TRUE(Evaluate(",m3,my,operator,10:00:00, http://h/f.pdf ", st));
    EXPECT_TRUE(st.canDownload);
    EXPECT_EQ(st.fileUrl, "http://h/f.pdf");
    EXPECT_FALSE(st.hasPicUrl) << "each report starts from cleared flags";
    // The reply form: only while chatting; the data is decoded; never a withdraw.
    EXPECT_FALSE(Evaluate("showMenu,%7B%22a%22%3A1%7D", st));
    EXPECT_TRUE(st.showReply);
    EXPECT_EQ(st.replyData, "{\"a\":1}");
    visitor.state = VisitorState::Ended;
    EXPECT_FALSE(Evaluate("showMenu,x", st));
    EXPECT_FALSE(st.showReply);
    EXPECT_TRUE(st.replyData.empty());
    EXPECT_FALSE(Evaluate("", st));
}

TEST(ChatDisplayRules, PictureTagsRewrittenWithEscapedValues) {
    const std::string content =
        "a<img id='p1' name='x' src='http://h/t.png'/>b<img id=\"p1\" name=\"y\" src=\"http://h/u.png\"/>"
        "<img id='p2' name='z' src='http://h/v.png'/><img src='http://h/w.png' id='p1' name='q'/>";
    const std::string out =
        ChatDisplay::ReplacePictureTags(content, "p1", "", "http://h/full.png?a=1&b='x'", 40, 30);
    // Both tags of the material are rewritten, the other id and the wrong attribute order stay.
    EXPECT_EQ(out.find("<img id='p1' name='x' src='http://h/t.png'/>"), std::string::npos) << out;
    EXPECT_EQ(out.find("name=\"y\""), std::string::npos) << out;
    EXPECT_NE(out.find("<img id='p2' name='z' src='http://h/v.png'/>"), std::string::npos) << out;
    EXPECT_NE(out.find("<img src='http://h/w.png' id='p1' name='q'/>"), std::string::npos) << out;
    EXPECT_NE(out.find("actualsize='40,30'"), std::string::npos) << out;
    // The address's quote cannot end the attribute.
    EXPECT_EQ(out.find("b='x'"), std::string::npos) << out;
    size_t tags = 0;
    for (size_t pos = 0; (pos = out.find("data-src='", pos)) != std::string::npos; ++pos) ++tags;
    EXPECT_EQ(tags, 2u);
    EXPECT_EQ(out.substr(0, 1), "a");
    // A pasted picture of the input waits for its upload without a source; its id holds "_".
    EXPECT_EQ(ChatDisplay::ReplacePictureTags("<img id=\"20261230_0030\" name=\"jietu\"/>", "20261230_0030",
                                              "http://h/t.png", "http://h/f.png", 12, 8),
              "<img id='20261230_0030' name='jietu' src='http://h/t.png' actualsize='12,8' "
              "data-src='http://h/f.png'/>");
}

}  // namespace
}  // namespace Quillmead::Vostrel
