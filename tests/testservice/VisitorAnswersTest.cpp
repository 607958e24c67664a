// Scripted visitor answers: off by default; on, a chatting visitor answers text, pictures and
// emoticons once per message.

#include "ChatInputCommands.h"
#include "ServiceTestSupport.h"

using testservice::ChatInputCommands;
using tstest::LoginRequest;

namespace {

class VisitorAnswers : public tstest::ServiceTest {
protected:
    void SetUp() override {
        tstest::ServiceTest::SetUp();
        ASSERT_TRUE(service.LoadWorld(VOSTREL_SOURCE_DIR "/testservice/data"));
        LoginRequest alice;
        alice.company = "demo";
        alice.account = "alice";
        alice.password = "alice-pass";
        session = Login(alice);
        ASSERT_FALSE(session.empty());
        service.Script().Step();  // anna arrives
        service.Script().Step();  // and waits
        ASSERT_EQ(R"({"code":"200"})",
                  Get("/OperatorServer?cmd=308&visitorID=v-anna&imType=web", session)->body);
    }
    std::string Send(const std::string& encodedText, const std::string& chatMsgId) {
        httplib::Headers headers = {{"Cookie", "JSESSIONID=" + session}};
        httplib::Params form = {{"msgContent", encodedText}};
        return Client()
            .Post("/OperatorServer?cmd=304&visitorID=v-anna&rid=" + std::to_string(100001 + n++) +
                      "&chatMsgId=" + chatMsgId,
                  headers, form)
            ->body;
    }
    std::string session;
    int n = 0;
};

TEST_F(VisitorAnswers, AnsweredOnlyWhenAskedForAndOncePerMessage) {
    const auto anna = [&] { return service.Visitors().Find("v-anna"); };
    Send("hello", "m1");
    EXPECT_EQ("op-alice: hello", anna()->transcript.back()) << "off by default";
    service.GetWorld().SetVisitorAnswers(true);
    Send("hello+again", "m2");
    EXPECT_EQ("visitor: You wrote: hello again", anna()->transcript.back());
    const size_t lines = anna()->transcript.size();
    Send("hello+again", "m2");  // the same message once more
    EXPECT_EQ(anna()->transcript.size(), lines + 1) << "the repeat is the operator's line only";
    EXPECT_EQ(ChatInputCommands::AnswerTo("<img border='0' src='http://x/f?fid=1'/>"),
              "I got your picture, thanks.");
    EXPECT_EQ(ChatInputCommands::AnswerTo("<img border='0' class='biaoqing' src='x'/>"),
              "Thank you for the smile.");
    EXPECT_EQ(ChatInputCommands::AnswerTo("<b>bold</b> text"), "You wrote: bold text");
    // The client's markup: character references read as what they show.
    EXPECT_EQ(ChatInputCommands::AnswerTo("We&nbsp;will&nbsp;look &lt;now&gt; &amp;&nbsp;&#39;then&quot;"),
              "You wrote: We will look <now> & 'then\"");
    EXPECT_EQ(ChatInputCommands::AnswerTo("a &unknown; &amp;nbsp;"), "You wrote: a &unknown; &nbsp;");
    // A long text is cut to 80 bytes between characters, never inside one.
    std::string long_text = "x", kept = "x";
    for (int i = 0; i < 40; ++i) long_text += "订";
    for (int i = 0; i < 26; ++i) kept += "订";  // 79 bytes: the 27th would end at byte 82
    EXPECT_EQ(ChatInputCommands::AnswerTo(long_text), "You wrote: " + kept);
}

}  // namespace
