// The transport operations of the up commands against the stand-in service: how each reads
// the service's answer, what each sends, and the poll command's request text.

#include <gtest/gtest.h>

#include <sstream>

#include "LogCapture.h"
#include "session/GetMsg.h"
#include "session/SendFileBase.h"
#include "session/ServiceSession.h"
#include "session/XvUpMessage.h"

using namespace Quillmead::Vostrel;

namespace {

constexpr int kCmd = 9901;  // answered by the service's canned answers
// The cmd in this text has to match kCmd: Answer files the canned answer under that number, and
// requests built from this path are meant to meet it.
const std::string kPath = "#####/OperatorServer?cmd=9901&x=1";

class PlainCommand : public XvUpMessage {};

// Members are built in order, so the session environment exists before the command and outlives
// it. gtest makes a new fixture for each test, so recorded requests and canned answers don't carry
// over.
class XvUpMessageTransport : public ::testing::Test {
protected:
    // One call serves several requests: the tests below set an answer once and then send two
    // commands against it.
    void Answer(const std::string& body, int status = 200) {
        env.service.SetCannedAnswer(kCmd, body, status);
    }
    // With nothing recorded the expectation fails and a blank request comes back, because back()
    // on an empty vector is undefined.
    testservice::RecordedRequest Last() {
        auto all = env.service.RecordedRequests();
        EXPECT_FALSE(all.empty());
        return all.empty() ? testservice::RecordedRequest{} : all.back();
    }
    ServiceSession env;
    PlainCommand command;
};

// A plain number is true unless it is 0, so 27 succeeds. A JSON object succeeds only with code
// 200, written as text or as a number. Empty text is a quiet false, while an array or letters also
// leave the StrToInt64 error line.
TEST_F(XvUpMessageTransport, InternalGetReadsCodesAndNumbers) {
    struct Case {
        std::string body;
        bool result;
        bool errorLine;
    } cases[] = {
        {"1", true, false},
        {"27", true, false},
        {"0", false, false},
        {"", false, false},
        {"{\"code\":\"200\"}", true, false},
        {"{\"code\":200,\"data\":{}}", true, false},
        {"{\"code\":500}", false, false},
        {"{\"code\":\"201\"}", false, false},
        {"[1,2]", false, true},
        {"abc", false, true},
    };
    for (const auto& c : cases) {
        // Made anew for each case, so an error line of one body can't satisfy the check of the
        // next.
        LogCapture log;
        Answer(c.body);
        EXPECT_EQ(command.InternalGet(kPath), c.result) << c.body;
        EXPECT_EQ(log.Has("Error", "XvUpMessage::InternalGet StrToInt64"), c.errorLine) << c.body;
    }
    // Only the last case's request is looked at. The three parameters checked are not in kPath, so
    // the command itself adds them.
    auto sent = Last();
    EXPECT_TRUE(sent.sessionValid) << "the session cookie goes with the command";
    EXPECT_EQ(sent.Param("appKey"), env.appKey);
    EXPECT_EQ(sent.Param("companyID"), "C100");
    EXPECT_EQ(sent.Param("operatorIDEx"), "op1");
}

// The two forms differ on the same body. For code 500 InternalGet returns false yet hands the text
// over, while InternalGetText returns true; for "0" both return false, but only InternalGet
// overwrites the text.
TEST_F(XvUpMessageTransport, AnswerTextRulesOfTheGetForms) {
    struct Case {
        const char* what;
        std::string body;
        int status;
        bool getResult;
        std::string getAnswer;
        bool textResult;
        std::string textAnswer;
    } cases[] = {
        {"JSON code 200", "{\"code\":\"200\",\"v\":1}", 200, true, "{\"code\":\"200\",\"v\":1}", true,
         "{\"code\":\"200\",\"v\":1}"},
        {"other code", "{\"code\":\"500\"}", 200, false, "{\"code\":\"500\"}", true, "{\"code\":\"500\"}"},
        {"empty answer keeps the text", "", 200, false, "keep", false, "keep"},
        {"zero", "0", 200, false, "0", false, "keep"},
        {"failed exchange empties the text", "oops", 500, false, "", false, ""},
    };
    for (const auto& c : cases) {
        Answer(c.body, c.status);
        // A marker that tells an answer left untouched ("keep") from one that was emptied (""). It
        // is set again before the second call, which would otherwise start from the first one's
        // result.
        std::string answer = "keep";
        EXPECT_EQ(command.InternalGet(kPath, answer), c.getResult) << c.what;
        EXPECT_EQ(answer, c.getAnswer) << c.what;
        answer = "keep";
        EXPECT_EQ(command.InternalGetText(kPath, answer), c.textResult) << c.what;
        EXPECT_EQ(answer, c.textAnswer) << c.what;
    }
    Answer("12345");
    EXPECT_EQ(command.Get_MSG(kPath), 12345);
    // Unreadable text gives 0, so the caller can't tell it from a real answer of 0.
    Answer("x");
    EXPECT_EQ(command.Get_MSG(kPath), 0);
}

TEST_F(XvUpMessageTransport, FailureLineNamesTheSessionOnlyMasked) {
    LogCapture log;
    Answer("down", 503);
    EXPECT_FALSE(command.InternalGet(kPath));
    EXPECT_TRUE(log.Has("Info", "XvUpMessage::InternalGet http->Get failed:", "JSessionID=******"));
    EXPECT_FALSE(log.AnyLineContains(env.sessionId));
    EXPECT_FALSE(log.AnyLineContains(env.appKey));
}

TEST_F(XvUpMessageTransport, PostsAndTheirAnswers) {
    Answer("42");
    EXPECT_EQ(command.InternalPost(kPath, {{"b", "2"}, {"a", "x y"}}), 42);
    EXPECT_EQ(Last().Form("a"), "x y");
    EXPECT_EQ(Last().method, "POST");

    Answer("not a number");
    EXPECT_EQ(command.InternalPost(kPath, {{"a", "1"}}), 0);

    // Capturing starts here, so the Debug line can only come from the posts below.
    LogCapture log;
    Answer("", 500);
    EXPECT_EQ(command.InternalPost(kPath, {{"zeta", "2"}, {"alpha", "1"}}), 0);
    EXPECT_TRUE(log.Has("Debug", "POST failed content still try:", "alpha"));

    Answer("7");
    std::string code;
    EXPECT_TRUE(command.PostMsgContent(kPath, "hi & 你好", "", code));
    EXPECT_EQ(code, "7");
    auto sent = Last();
    ASSERT_EQ(sent.form.size(), 1u) << "without quoteData only msgContent is sent";
    EXPECT_EQ(sent.form[0].first, "msgContent");
    // Form("a") above came back decoded, so what is left here is the text's own encoding: a space
    // as +, & as %26 and three escaped bytes for each Chinese character.
    EXPECT_EQ(sent.form[0].second, "hi+%26+%E4%BD%A0%E5%A5%BD") << "the text is encoded before the form";

    EXPECT_TRUE(command.PostMsgContent(kPath, "q", "{\"id\":\"m1\"}", code));
    EXPECT_EQ(Last().Form("quoteData"), "{\"id\":\"m1\"}");
    Answer("0");
    // The answer is stored in code even when the result is false.
    EXPECT_FALSE(command.PostMsgContent(kPath, "q", "", code));
    EXPECT_EQ(code, "0");

    Answer("5");
    EXPECT_EQ(command.InternalPostForm(kPath, {{"k", "v"}}), 5);
    EXPECT_TRUE(Last().sessionValid);
}

TEST_F(XvUpMessageTransport, PostStreamSendsTheBodyOrNothing) {
    // The count before and after shows that a null stream sends no request at all, which the empty
    // result alone would not prove.
    size_t before = env.service.RequestCount();
    EXPECT_EQ(command.PostStream(kPath, nullptr, "application/json"), "");
    EXPECT_EQ(env.service.RequestCount(), before);

    Answer("{\"ok\":true}");
    std::istringstream body("{\"q\":\"summary\"}");
    EXPECT_EQ(command.PostStream(kPath, &body, "application/json"), "{\"ok\":true}");
    EXPECT_EQ(Last().body, "{\"q\":\"summary\"}");
    EXPECT_EQ(Last().Header("Content-Type"), "application/json");
}

TEST(XvUpMessage, PollCommandAndFileParameters) {
    EXPECT_EQ(GetMsg(-1).GetRequestUrl(), "#####/OperatorServer?cmd=303&lastMsgTime=-1");
    EXPECT_EQ(GetMsg(1700000000123LL).GetRequestUrl(),
              "#####/OperatorServer?cmd=303&lastMsgTime=1700000000123");
    EXPECT_EQ(GetMsg(5).GetCmd(), 303);

    FileInfo file;
    file.name = "a b.png";
    file.fileId = "f1";
    file.fileType = "1";
    file.size = 10;
    file.fileUrl = "http://fs/f?fid=f1&x=1";
    file.width = 3;
    file.height = 4;
    file.imageId = "IMIMAGE1";
    SendFileBase command(file);
    EXPECT_EQ(command.GetCmd(), 0);
    // Values are escaped, so the & and = inside fileUrl (%26, %3D) don't split it into further
    // parameters. thumbUrl, sourceType and mediaTime appear although the test sets none of them;
    // an empty value keeps its name.
    EXPECT_EQ(
        command.GetFileParams(),
        "&fna=a+b.png&fileId=f1&fileType=1&fsz=10&fileUrl=http%3A%2F%2Ffs%2Ff%3Ffid%3Df1%26x%3D1&thumbUrl="
        "&width=3&height=4&sourceType=1&mediaTime=0&imageId=IMIMAGE1");
}

}  // namespace
