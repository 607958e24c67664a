// The quote panel over the input box: our own page in the real engine, the quote handed in as
// data (never as code), the page's events back through the bridge, and the send carrying the
// quote.

#include <gtest/gtest.h>

#include <QWebEnginePage>
#include <filesystem>

#include "ChatInputKit.h"
#include "Frame/BrowserFrame/UnitChromiumFrame.h"
#include "Frame/VisitorChat/ChatInputRules.h"
#include "SliceWait.h"

namespace Quillmead::Vostrel {
namespace {

using chatinputtest::ChatInputWorld;
using chatinputtest::Events;

class Quote : public ChatInputWorld {
protected:
    void SetUp() override {
        ChatInputWorld::SetUp();
        if (HasFatalFailure()) return;
        // The program's Data folder, as it ships beside the program.
        const std::filesystem::path to = programDir / "Data" / "quoteData";
        std::filesystem::create_directories(to);
        std::filesystem::copy_file(std::string(VOSTREL_SOURCE_DIR) + "/data/Data/quoteData/index.html",
                                   to / "index.html", std::filesystem::copy_options::overwrite_existing);
        frame->LoadQuotePage();
        ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
            [&] {
                loop.ProcessPending();  // the page host's delayed first load
                return Js("typeof window.setQuoteData") == "function";
            },
            15000));
    }

    // Runs a script in the quote page and waits for its value as text.
    std::string Js(const QString& script) {
        QString result = QStringLiteral("<pending>");
        bool done = false;
        frame->ChromiumFrameRef->Page()->runJavaScript(script, [&](const QVariant& v) {
            result = v.toString();
            done = true;
        });
        (void)Quillmead::Vostrel::Test::WaitUntil([&] { return done; }, 5000);
        return result.toStdString();
    }

    // The transcript quotes a message of the visitor: flag, id, texts, then event 213.
    void QuoteMessage(Visitor* v, const std::string& id, const std::string& shown, const std::string& data) {
        v->hasQuote = true;
        v->quote.msgId = id;
        v->quote.showText = shown;
        v->quote.quoteData = data;
        CMsgCenter::GetInstance()->SendMsg(MSG_ID_213, std::make_shared<CData>(MSG_ID_213));
    }
};

TEST_F(Quote, HostileQuotedTextArrivesVerbatimAndRunsNothing) {
    Visitor* v = Chatting("q1");
    const struct {
        const char* shown;     // as the visitor's message carries it
        const char* expected;  // what the page must hold
    } cases[] = {
        {"back\\slash", "back\\slash"},
        {"say \"hi\"", "say 'hi'"},
        {"a@#@b", "a\"b"},
        {"x\\@#@);window.pwned=1;//", "x\\\");window.pwned=1;//"},
        {"</script><script>window.pwned=2</script>", "</script><script>window.pwned=2</script>"},
        {"line\r\nbreak \u2028 sep", "linebreak \u2028 sep"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        QuoteMessage(v, "m-1", c.shown, "quote-data");
        ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
            [&] { return Js("document.getElementById('text').textContent") == c.expected; }, 3000))
            << Js("document.getElementById('text').textContent");
        EXPECT_EQ(Js("JSON.parse(window.getQuoteData()).msgId"), "m-1");
        EXPECT_EQ(Js("String(window.pwned)"), "undefined");
        EXPECT_EQ(Js("document.scripts.length"), "1") << "no script element came with the text";
    }
    EXPECT_TRUE(frame->AdvPanelRef->isVisible());
}

TEST_F(Quote, QuotePanelLayout) {
    Visitor* v = Chatting("ql");
    QuoteMessage(v, "m-9", "A quoted question from the visitor about the delivery date", "d");
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return !Js("document.getElementById('text').textContent").empty(); }, 3000));
    Type("The answer under the quote");
    QTest::qWait(300);  // the page paints: the engine gives no sign when its frame is on screen
    CheckAndGrab(QStringLiteral("quote-panel"));
}

TEST_F(Quote, ThePagesEventsCloseTheQuoteAndJumpToTheMessage) {
    Visitor* v = Chatting("q2");
    Events jumps({MSG_ON_QUOTEMSG_TO_SRC_MSG});
    QuoteMessage(v, "m-42", "the quoted words", "d");
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return Js("document.getElementById('text').textContent") == "the quoted words"; }, 3000));
    // The operator clicks the quoted text, then the close button, in the page.
    Js("document.getElementById('text').click()");
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] {
            loop.ProcessPending();
            return jumps.Count(MSG_ON_QUOTEMSG_TO_SRC_MSG) == 1;
        },
        5000));
    auto jump = std::dynamic_pointer_cast<CNormalString2Data>(jumps.got[0]);
    ASSERT_TRUE(jump);
    EXPECT_EQ(jump->m_strFirst, "q2");
    EXPECT_EQ(jump->m_strSecond, "m-42");
    Js("document.getElementById('close').click()");
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return !v->hasQuote; }, 5000));
    EXPECT_FALSE(frame->AdvPanelRef->isVisible());
    Tick();
    EXPECT_FALSE(frame->AdvPanelRef->isVisible()) << "the next pass keeps it closed";
}

TEST_F(Quote, ASendCarriesTheQuoteAndClosesThePanel) {
    Visitor* v = Chatting("q3");
    QuoteMessage(v, "m-7", "original", "quoted-payload-7");
    Type("my answer");
    const size_t from = Mark();
    ClickSend();
    // The quote travels in the form as base64 of its URL-encoded text.
    ASSERT_TRUE(WaitForCommandWith(304, "quoteData=cXVvdGVkLXBheWxvYWQtNw", from));
    EXPECT_FALSE(v->hasQuote);
    EXPECT_FALSE(frame->AdvPanelRef->isVisible());
}

TEST_F(Quote, EventsWithoutAVisitorOrWithAWrongNameChangeNothing) {
    Visitor* v = Chatting("q4");
    QuoteMessage(v, "m-8", "kept", "d");
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return frame->AdvPanelRef->isVisible(); }, 5000));
    Js("app.Notify('CloseQuoteMsg', '')");
    Pump(300);
    EXPECT_TRUE(v->hasQuote) << "names are compared exactly";
    agent->SetCurVisitor(nullptr);
    CMsgCenter::GetInstance()->SendMsg(MSG_ID_213, std::make_shared<CData>(MSG_ID_213));
    EXPECT_FALSE(frame->AdvPanelRef->isVisible());
}

// The script itself, without a page.
TEST(QuoteScript, TheArgumentIsJsonDataOnly) {
    EXPECT_EQ(ChatInput::QuoteScript("id\"1", "a\\b</script>\u2028").toStdString(),
              "window.setQuoteData({\"msg\":\"a\\\\b<\\/script>\\u2028\",\"msgId\":\"id\\\"1\"})");
    EXPECT_EQ(ChatInput::QuoteShownText("\"q\"@#@\r\nx"), "'q'\"x");
}

}  // namespace
}  // namespace Quillmead::Vostrel
