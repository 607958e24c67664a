// The WeChat visitor's chat comes to the operator: the operator quotes her question with the
// transcript's 回复, answers it, and sends her an emoticon of her channel's set; then the
// operator goes back to the visitor the day chats with.

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <string>

#include "Component/FaceSelectFrame.h"
#include "Component/FaceSelectPageForm.h"
#include "DayHands.h"
#include "DayScript.h"
#include "Shift.h"

namespace Quillmead::Vostrel::Day {

using testservice::DayScript;

namespace {

// The channel messages (357) to the visitor: the text as written, the quote sent along (the
// client's encoding, a blank as "+", in base64).
struct ChannelSend {
    QString text;
    QString quote;
};

// Scans the recorded requests from the start on each call and keeps their order, so back() is the
// newest recorded send. Callers take the size before a click and read back() only once the size
// has grown.
std::vector<ChannelSend> ChannelSends(const testservice::TestService& service,
                                      const std::string& visitorAccount) {
    std::vector<ChannelSend> out;
    // The plus signs become blanks before the percent decoding, so an escaped plus survives:
    // "a+b%2Bc" gives "a b+c". The other way round, that plus would be turned into a blank too.
    auto decoded = [](QByteArray bytes) { return QUrl::fromPercentEncoding(bytes.replace('+', ' ')); };
    // The quote's base64 is taken off first; a '+' in it belongs to the base64 alphabet and must
    // not become a blank.
    for (const auto& r : service.Requests())
        if (r.cmd == 357 && r.Param("im") == visitorAccount)
            out.push_back({decoded(QByteArray::fromStdString(r.Form("msgContent"))),
                           decoded(QByteArray::fromBase64(QByteArray::fromStdString(r.Form("quoteData"))))});
    return out;
}

}  // namespace

// ASSERT ends the stage at once, while EXPECT notes the failure and goes on. An early end leaves
// the WeChat visitor's chat selected, since the way back to the day's visitor is the last step.
void QuoteAndSendAFace(Shift& s) {
    const QString question = QString::fromUtf8(DayScript::kWeChatQuestion);
    ASSERT_TRUE(DayScript::PlayUntil(s.service.GetWorld(), "channel-say", DayScript::kWeChatVisitor));
    ASSERT_NO_FATAL_FAILURE(s.ClickRow("WeChat Wu"));
    ASSERT_NE(s.transcript, nullptr);
    ASSERT_TRUE(WaitFor([&] { return PageText(s.transcript).contains(question); }, 15000))
        << "the transcript shows her question; it shows:\n"
        << PageText(s.transcript).toStdString();

    // 回复 beside her message: the quote panel above the box shows it.
    QWidget* inputFrame = Find(s.window.get(), "VisitorChatInputFrame1");
    QWidget* panel = Find(inputFrame, "AdvPanelRef");
    auto* edit = qobject_cast<QTextEdit*>(Find(inputFrame, "RichEdit_MsgInput"));
    auto* send = Find<QAbstractButton>(inputFrame, "AdvToolButton_SendMsg");
    ASSERT_TRUE(panel && edit && send);
    // Walks from the newest item back to one whose text is exactly the question and whose quote
    // element is displayed. The element is scrolled into view before it is measured, as scrolling
    // moves its rectangle. The script returns its centre: left 100, width 40, top 200, height 20
    // give "120,210". The question goes into a quoted script string unescaped, so it must hold no
    // double quote, backslash or line break.
    const QStringList spot =
        PageText(s.transcript,
                 QStringLiteral(
                     "(function(){var all=document.querySelectorAll('.chatItem[data-role=\"visitor\"]');"
                     "for(var i=all.length-1;i>=0;i--){var c=all[i].querySelector('.item-content');"
                     "var q=all[i].querySelector('.quote');"
                     "if(!c||c.textContent!==%1||!q||getComputedStyle(q).display==='none')continue;"
                     "q.scrollIntoView({block:'center'});var r=q.getBoundingClientRect();"
                     "return [Math.round(r.left+r.width/2),Math.round(r.top+r.height/2)].join(',');}"
                     "return '';})()")
                     .arg(QStringLiteral("\"") + question + QStringLiteral("\"")))
            .split(',');
    // An empty answer still splits into one empty string, so the size tells a miss from a point;
    // without this check spot[1] would be out of range.
    ASSERT_EQ(spot.size(), 2) << "the page offers 回复 on her message";
    // A web view hands its input to a child widget, its focus proxy, so the click has to go there.
    QWidget* page = s.transcript->focusProxy() ? s.transcript->focusProxy() : s.transcript;
    Click(page, QPoint(spot[0].toInt(), spot[1].toInt()));
    ASSERT_TRUE(WaitFor([&] { return panel->isVisible(); }, 5000)) << "the quote panel opens";
    auto* quotePage = Find<QWebEngineView>(panel);
    ASSERT_NE(quotePage, nullptr);
    ASSERT_TRUE(WaitFor(
        [&] { return PageText(quotePage) == QString::fromUtf8("回复 WeChat Wu：") + question; }, 5000))
        << "the panel shows the quote as text; it shows: " << PageText(quotePage).toStdString();
    EXPECT_TRUE(edit->toPlainText().isEmpty()) << "the quote is no text in the box";
    GrabScreen("5k-quote-shown");

    // TypeKeys is given no widget, so the box is clicked first to take the keyboard.
    Click(edit);
    TypeKeys("Yes, we ship it there.");
    const size_t before = ChannelSends(s.service, "wx-day").size();
    Click(send);
    ASSERT_TRUE(WaitFor([&] { return ChannelSends(s.service, "wx-day").size() > before; }, 10000))
        << "the answer reached the stand-in";
    // Copied by value, as the vector it comes from is gone after this statement.
    const ChannelSend answer = ChannelSends(s.service, "wx-day").back();
    EXPECT_EQ(answer.text.toStdString(), "Yes, we ship it there.");
    EXPECT_TRUE(answer.quote.contains(question))
        << "the answer carries the quote: " << answer.quote.toStdString();
    EXPECT_TRUE(WaitFor([&] { return !panel->isVisible(); }, 5000)) << "the quote panel closes with the send";
    // The quoted texts are joined with '|', so the comparison holds only if this is the one quoted
    // answer on the page.
    EXPECT_TRUE(WaitFor(
        [&] {
            return PageText(s.transcript,
                            "Array.from(document.querySelectorAll('.chatItem[data-op=\"my\"] .quoted'))"
                            ".map(function(q){return q.textContent;}).join('|')") ==
                   QString::fromUtf8("WeChat Wu：") + question;
        },
        10000))
        << "the transcript shows the answer under the question it quotes";

    // An emoticon of her channel's set.
    auto* faces = Find<QToolButton>(inputFrame, "SpeedButtonChooseEmution");
    ASSERT_NE(faces, nullptr);
    ASSERT_TRUE(WaitForRound([&] { return faces->isEnabled(); }, 3000, s.InputRoundMs()))
        << "the emoticon button is offered";
    bool picked = false;
    // Set up before the click on the button, so that the picker is answered even if that click
    // does not return while the picker is open.
    LoopHand hand([&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* picker = qobject_cast<TFaceSelectPageForm*>(w);
            if (!picker || !picker->isVisible()) continue;
            TTFaceSelectFrame* grid = picker->Frame(picker->GetActivePageIndex());
            // A picker still without its grid or with fewer than six faces is left for a later
            // round.
            if (!grid || !grid->Grid()->isVisible() || grid->ItemCount() < 6) return false;
            GrabScreen("5l-wechat-faces");
            // Half a cell in each direction is the middle of the first cell, the face expected
            // below as "[微笑]".
            Click(grid->Grid(),
                  QPoint(TTFaceSelectFrame::kCellWidth / 2, TTFaceSelectFrame::kCellHeight / 2));
            picked = true;
            return true;
        }
        return false;
    });
    Click(faces);
    ASSERT_TRUE(WaitFor([&] { return picked; }, 8000)) << "the picker shows her channel's six faces";
    hand.Stop();
    // U+FFFC is the character that stands for an embedded object in Qt's plain text: the face sits
    // in the box as an image, not as its text code.
    ASSERT_TRUE(WaitFor([&] { return edit->toPlainText().contains(QChar(0xFFFC)); }, 5000))
        << "the face is in the box";
    // Counted afresh, because the answer above has already raised the number: with 0 sends before
    // it there is 1 now, and the wait is for a second.
    const size_t faceBefore = ChannelSends(s.service, "wx-day").size();
    Click(send);
    ASSERT_TRUE(WaitFor([&] { return ChannelSends(s.service, "wx-day").size() > faceBefore; }, 10000))
        << "the face reached the stand-in";
    EXPECT_EQ(ChannelSends(s.service, "wx-day").back().text.toStdString(), "[微笑]");
    // A broken image also counts as complete; only a natural width above 0 shows that the picture
    // was loaded.
    EXPECT_TRUE(WaitFor(
        [&] {
            return PageText(s.transcript,
                            "String(Array.from(document.querySelectorAll('.chatItem[data-op=\"my\"] img'))"
                            ".filter(function(i){return /emotion\\/wechat\\/smile\\.png/.test(i.src)&&"
                            "i.complete&&i.naturalWidth>0;}).length)")
                       .toInt() >= 1;
        },
        10000))
        << "the transcript shows the face";
    GrabScreen("5m-wechat-face-sent");
    // Back to the visitor the day chats with.
    ASSERT_NO_FATAL_FAILURE(s.ClickRow(s.chatVisitorName));
    // Waits for the card to change over, so the stage does not end while the switch is still under
    // way.
    EXPECT_TRUE(WaitFor(
        [&] { return NameCardText(s.window.get()).contains(QString::fromStdString(s.chatVisitorId)); },
        10000))
        << "the name card shows " << s.chatVisitorId << " again";
}

}  // namespace Quillmead::Vostrel::Day
