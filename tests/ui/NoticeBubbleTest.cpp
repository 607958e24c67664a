// The message box in its bubble kinds, as the notification manager shows it: size and lines by
// kind, the count badge, the countdown and fade on a short clock, the pause under the pointer,
// and clicks on the body and the close image.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>
#include <vector>

#include "Common/language/AppLanguage.h"
#include "PackFolder.h"
#include "SliceWait.h"
#include "tests/forms/TestApp.h"
#include "ui/Compositing.h"
#include "ui/CompositingTestAccess.h"
#include "ui/LayoutCheck.h"
#include "ui/PopupWindow.h"
#include "ui/PopupWindowTestAccess.h"
#include "ui/UnitCustomMessageBox.h"

namespace Quillmead::Vostrel {
namespace {

const std::string kLong =
    "访客在网站上等待了很久，希望尽快得到答复。The visitor has been waiting on the site for a long time and "
    "would like an answer soon, please pick the chat up.";

struct BubbleCase {
    const char* state;
    int kind;
    std::string title;
    std::string message;
    int count;
    int width, height;
    int lines;
    bool cutLast;  // the last line ends in "..." after the trim
};

void PrepareBubble(TCustomMessageBox& box) {
    box.SetTextColor(Qt::black);
    box.SetBubbleImages(true, 12);
}

TEST(NoticeBubble, KindsLayout) {
    TestApp();
    const BubbleCase cases[] = {
        {"chat-short", 2, "访客 Anna", "Hi, is anyone there?", 7, 332, 124 - 2, 1, false},
        {"chat-long", 2, "访客 一个名字非常非常长的访客来自很远的地方", kLong, 42, 332, 122, 1, true},
        {"chat-many", 2, "客服 Bob", "ok", 100, 332, 122, 1, false},
        {"wide", 4, "工单提醒", kLong, 0, 392, 0, 0, false},
        {"system-one-line", 5, "", "系统消息:服务将在今晚维护", 0, 332, 122, 1, false},
        {"system-long", 5, "", kLong + kLong, 0, 332, 122, 3, true},
        {"short-fade", 14, "提醒", "稍后再试", 0, 332, 0, 1, false},
    };
    for (const BubbleCase& c : cases) {
        SCOPED_TRACE(c.state);
        TCustomMessageBox box(nullptr, 1.0);
        PrepareBubble(box);
        box.SetMessage(c.title, c.message, c.kind);
        box.SetCount(c.count);
        EXPECT_FALSE(box.IsDialogKind());
        EXPECT_EQ(box.width(), c.width);
        EXPECT_EQ(box.LineWidth(), c.width == 332 ? 200 : 260);
        if (c.height) {
            EXPECT_EQ(box.height(), c.height);
        }
        if (c.lines) {
            EXPECT_EQ(box.Lines().size(), c.lines) << box.Lines().join('|').toStdString();
        }
        if (c.cutLast) {
            EXPECT_TRUE(box.Lines().last().endsWith("...")) << box.Lines().last().toStdString();
        }
        // Every line fits its width; the title is cut to the room beside icon and badge.
        const QFontMetrics lineMetrics([] {
            QFont f;
            f.setPointSizeF(11);
            return f;
        }());
        for (const QString& line : box.Lines())
            if (!line.endsWith("...")) {
                EXPECT_LE(lineMetrics.horizontalAdvance(line), box.LineWidth());
            }
        if (c.kind == 2) {
            QFont bold;
            bold.setPointSizeF(10.5);
            bold.setBold(true);
            EXPECT_LE(QFontMetrics(bold).horizontalAdvance(box.DrawnTitle()), 174);
            const int badge = c.count > 99 ? 28 : c.count > 9 ? 20 : 14;
            EXPECT_EQ(box.BadgeRect().width(), badge);
        }
        if (c.kind == 5 && c.lines == 1) {
            EXPECT_EQ(box.FirstLinePos().y(), 54);
        }
        box.move(100, 100);
        box.ShowBubble();
        QApplication::processEvents();
        EXPECT_TRUE(box.isVisible());
        // The offscreen platform activates every window it shows; the bubble asks not to be.
        EXPECT_TRUE(box.testAttribute(Qt::WA_ShowWithoutActivating));
        EXPECT_TRUE(box.windowFlags() & Qt::WindowDoesNotAcceptFocus);
        EXPECT_TRUE(box.windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_EQ(LayoutCheck::Check(&box).join('\n').toStdString(), "");
        EXPECT_FALSE(LayoutCheck::Grab(&box, QStringLiteral("bubble-%1").arg(c.state)).isEmpty());
        box.HideMessage();
    }
}

// What a bubble shows of a message: blank lines and carriage returns left out, a long line
// read across its pieces without losing a character, and text past what the bubble holds
// changing nothing of it.
TEST(NoticeBubble, LinesShownOfLongAndBrokenMessages) {
    TestApp();
    std::string zeroWidth;
    for (int i = 0; i < 84; ++i) zeroWidth += "\u200b";  // 252 bytes that take no room
    struct Case {
        const char* what;
        int kind;
        std::string message;
        bool checkLines;
        std::vector<std::string> lines;
    } cases[] = {
        {"blank lines", 5, "a\r\n\n \xe3\x80\x80\r\n\tb\r", true, {"a", "\tb"}},
        {"only blanks", 5, " \n\r\n\xe3\x80\x80", true, {}},
        {"a long line", 5, zeroWidth + "访客在网站上等待了很久希望尽快得到答复谢谢您的耐心等待", false, {}},
        {"many lines", 4, "one\ntwo\nthree\nfour\nfive\nsix\nseven", true, {"one", "two", "t..."}},
        {"chat", 2, kLong, false, {}},
        {"short fade", 14, kLong + kLong, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TCustomMessageBox box(nullptr, 1.0);
        PrepareBubble(box);
        box.SetMessage("t", c.message, c.kind);
        std::vector<std::string> lines;
        for (const QString& line : box.Lines()) lines.push_back(line.toStdString());
        if (c.checkLines) {
            EXPECT_EQ(lines, c.lines);
        }
        // The lines before the last are the message's own text, character for character but for
        // the blanks where a line ends.
        QString before;
        for (qsizetype i = 0; i + 1 < box.Lines().size(); ++i) before += box.Lines()[i];
        if (c.message.find('\n') == std::string::npos) {
            const QString message = QString::fromStdString(c.message).remove(QLatin1Char(' '));
            EXPECT_TRUE(message.startsWith(before.remove(QLatin1Char(' ')))) << before.toStdString();
        }
        // Once the bubble cuts the message, more text after it changes nothing.
        if (box.Lines().isEmpty() || !box.Lines().last().endsWith("...")) continue;
        std::string more = c.message;
        for (int i = 0; i < 40; ++i) more += kLong;
        TCustomMessageBox longer(nullptr, 1.0);
        PrepareBubble(longer);
        longer.SetMessage("t", more + "\n" + kLong, c.kind);
        EXPECT_EQ(longer.Lines(), box.Lines());
        EXPECT_EQ(longer.size(), box.size());
    }
}

// A bubble's lines end between words: every word of an English notice is whole on its line,
// and a Chinese one fills its lines.
TEST(NoticeBubble, LinesEndBetweenWordsLayout) {
    TestApp();
    const std::string english =
        "Service started again after the maintenance; the visitors waiting in the queue are served "
        "in turn.";
    const QStringList words = QString::fromStdString(english).split(QLatin1Char(' '));
    for (int kind : {4, 5}) {
        SCOPED_TRACE(kind);
        TCustomMessageBox box(nullptr, 1.0);
        PrepareBubble(box);
        box.SetMessage("Notice", english, kind);
        ASSERT_GT(box.Lines().size(), 1);
        for (const QString& line : box.Lines()) {
            EXPECT_FALSE(line.startsWith(QLatin1Char(' ')) || line.endsWith(QLatin1Char(' ')))
                << line.toStdString();
            QString text = line;
            if (text.endsWith("...")) continue;  // the trimmed last line
            for (const QString& word : text.split(QLatin1Char(' ')))
                EXPECT_TRUE(words.contains(word))
                    << "cut word: " << word.toStdString() << " in " << line.toStdString();
        }
        box.move(100, 100);
        box.ShowBubble();
        QApplication::processEvents();
        EXPECT_EQ(LayoutCheck::Check(&box).join('\n').toStdString(), "");
        EXPECT_FALSE(LayoutCheck::Grab(&box, QStringLiteral("bubble-english-words-%1").arg(kind)).isEmpty());
        box.HideMessage();
    }
}

// Korean notices of the shipped pack and an English one end their lines at their spaces, never
// inside a word; a word wider than a whole line alone is broken, and Chinese text without
// spaces still fills its lines character by character.
TEST(NoticeBubble, KoreanAndEnglishLinesEndAtSpacesLayout) {
    TestApp();
    PackFolder packs;
    ASSERT_TRUE(AppLanguage::GetInstance()->LoadLanguage("ko"));
    const auto pack = [](const char* key) { return AppLanguage::GetInstance()->GetText("String", key, ""); };
    struct Case {
        const char* state;
        int kind;
        std::string message;
    } cases[] = {
        {"ko-assistant-ended", 5, QString::fromStdString(pack("10224")).replace("%s", "Anna").toStdString()},
        {"ko-remote-ready", 4, pack("10051")},
        {"ko-unsatisfied", 5, pack("10037")},
        {"en-maintenance", 4,
         "Service started again after the maintenance; the visitors waiting in the queue are served in "
         "turn, each as soon as an operator is free."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        ASSERT_FALSE(c.message.empty());
        const QStringList words = QString::fromStdString(c.message).split(QLatin1Char(' '));
        TCustomMessageBox box(nullptr, 1.0);
        PrepareBubble(box);
        box.SetMessage("t", c.message, c.kind);
        ASSERT_GT(box.Lines().size(), 1) << box.Lines().join('|').toStdString();
        for (const QString& line : box.Lines()) {
            if (line.endsWith("...")) continue;  // the trimmed last line
            for (const QString& word : line.split(QLatin1Char(' ')))
                EXPECT_TRUE(words.contains(word))
                    << "cut word: " << word.toStdString() << " in " << box.Lines().join('|').toStdString();
        }
        box.move(100, 100);
        box.ShowBubble();
        QApplication::processEvents();
        EXPECT_EQ(LayoutCheck::Check(&box).join('\n').toStdString(), "");
        EXPECT_FALSE(LayoutCheck::Grab(&box, QStringLiteral("bubble-words-%1").arg(c.state)).isEmpty());
        box.HideMessage();
    }
    // Text without spaces: one Korean word wider than a line, and Chinese, break between their
    // characters and lose none.
    const std::string longWord = "가나다라마바사아자차카타파하가나다라마바사아자차카타파하가나다라마바사";
    const std::string chinese = "访客在网站上等待了很久希望尽快得到答复谢谢您的耐心等待";
    for (const std::string& text : {longWord, chinese}) {
        SCOPED_TRACE(text);
        TCustomMessageBox box(nullptr, 1.0);
        PrepareBubble(box);
        box.SetMessage("t", text, 4);
        ASSERT_GT(box.Lines().size(), 1);
        EXPECT_EQ(box.Lines().join(QString()).toStdString(), text);
    }
}

// A message that ends just inside the line the trim takes away fills the bubble: a longer one
// shows the same, so nothing more of it needs reading.
TEST(NoticeBubble, TheLineTheTrimTakesAwayFillsOnceItBegins) {
    TestApp();
    struct Case {
        int kind;
        std::string message;
    } cases[] = {
        {2, "访客在网站上等待了很久，希望尽快得到答复 ok"},
        {5,
         "one two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen sixteen "
         "seventeen eighteen nineteen twenty twenty-one twenty-two twenty-three"},
        {4, "a\nb\nc\nd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        TCustomMessageBox box(nullptr, 1.0, c.kind);
        PrepareBubble(box);
        box.SetMessage("t", c.message, c.kind);
        ASSERT_TRUE(box.Lines().last().endsWith("...")) << box.Lines().join('|').toStdString();
        EXPECT_TRUE(box.LinesFilled());
        TCustomMessageBox longer(nullptr, 1.0, c.kind);
        PrepareBubble(longer);
        longer.SetMessage("t", c.message + " and more text after it\nand another line", c.kind);
        EXPECT_EQ(longer.Lines(), box.Lines());
        EXPECT_EQ(longer.size(), box.size());
    }
}

// A box made as a bubble has none of the dialog's labels and buttons; made into a dialog it has
// them, and it paints as a bubble as one that was a dialog first.
TEST(NoticeBubble, MadeAsABubbleItHasNoDialogParts) {
    TestApp();
    TCustomMessageBox bubble(nullptr, 1.0, BoxKind::ChatBubble);
    PrepareBubble(bubble);
    bubble.SetMessage("访客 Anna", "Hi, is anyone there?", BoxKind::ChatBubble);
    bubble.SetCount(3);
    EXPECT_TRUE(bubble.findChildren<QWidget*>().isEmpty());
    EXPECT_EQ(bubble.RightButtonText(), "");
    EXPECT_FALSE(bubble.HasCloseButton());
    EXPECT_EQ(bubble.GetCheckResult(), 0);
    TCustomMessageBox dialogFirst(nullptr, 1.0);
    PrepareBubble(dialogFirst);
    dialogFirst.SetMessage("访客 Anna", "Hi, is anyone there?", BoxKind::ChatBubble);
    dialogFirst.SetCount(3);
    EXPECT_EQ(bubble.size(), dialogFirst.size());
    EXPECT_EQ(bubble.grab().toImage(), dialogFirst.grab().toImage());
    bubble.SetMessage("提示", "确定要退出吗？", BoxKind::Confirm);
    EXPECT_TRUE(bubble.IsDialogKind());
    EXPECT_FALSE(bubble.RightButtonText().empty());
    EXPECT_FALSE(bubble.SecondButtonText().empty());
    EXPECT_TRUE(bubble.HasCloseButton());
}

// The window shows each notice as the operator sees it: when it appears, when another notice
// comes while it is up, and when it appears again.
TEST(NoticeBubble, TheWindowShowsEachNotice) {
    TestApp();
    TCustomMessageBox box(nullptr, 1.0, BoxKind::ChatBubble);
    PrepareBubble(box);
    box.move(160, 160);
    // The screen holds the window on black: the body, where the notice is, is compared.
    const auto body = [&](const QImage& image) {
        return image.convertToFormat(QImage::Format_ARGB32_Premultiplied)
            .copy(box.rect().adjusted(26, 26, -26, -26));
    };
    const auto onScreen = [&] { return body(box.screen()->grabWindow(box.winId()).toImage()); };
    const auto painted = [&] { return body(box.grab().toImage()); };
    const auto shows = [&] {
        return Quillmead::Vostrel::Test::WaitUntil([&] { return onScreen() == painted(); }, 3000);
    };
    box.SetMessage("访客 Anna", "the first notice", BoxKind::ChatBubble);
    box.SetCount(1);
    box.ShowBubble();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    EXPECT_TRUE(shows());
    const QImage first = onScreen();
    box.SetMessage("访客 Anna", "another notice while the first is up", BoxKind::ChatBubble);
    box.SetCount(2);
    box.ShowBubble();
    EXPECT_TRUE(shows()) << "a notice that comes while the bubble is up";
    EXPECT_NE(onScreen(), first);
    box.HideMessage();
    QApplication::processEvents();
    box.SetMessage("访客 Bob", "a notice after the bubble went", BoxKind::ChatBubble);
    box.SetCount(7);
    box.ShowBubble();
    EXPECT_TRUE(shows()) << "a bubble that appears again";
    box.HideMessage();
}

// One frame serves the notices of every visitor: each paints its own title, as a box made for
// that notice would.
TEST(NoticeBubble, EachVisitorsNoticePaintsAsABoxMadeForIt) {
    TestApp();
    const auto painted = [](TCustomMessageBox& box, const std::string& title) {
        box.SetMessage(title, "where is my parcel?", BoxKind::ChatBubble);
        box.SetCount(1);
        return box.grab().toImage();
    };
    TCustomMessageBox shown(nullptr, 1.0, BoxKind::ChatBubble);
    PrepareBubble(shown);
    QImage anna;
    for (const std::string title : {"访客 Anna", "访客 Bob", "访客 Anna"}) {
        TCustomMessageBox fresh(nullptr, 1.0, BoxKind::ChatBubble);
        PrepareBubble(fresh);
        const QImage image = painted(shown, title);
        EXPECT_TRUE(image == painted(fresh, title)) << title;
        if (anna.isNull()) {
            anna = image;
        } else if (title == "访客 Bob") {
            EXPECT_FALSE(image == anna) << "the title is drawn";
        }
    }
}

TEST(NoticeBubble, NoBadgeWithoutCountAndNeverSetShowsMore) {
    TestApp();
    TCustomMessageBox box;
    box.SetMessage("访客 A", "hi", 2);
    EXPECT_EQ(box.BadgeRect().width(), 28) << "a count never set shows 99+";
    box.SetCount(0);
    EXPECT_TRUE(box.BadgeRect().isEmpty());
}

// Without a compositing manager only the body is shown, so no black shadow surrounds it; a box
// shown as a dialog afterwards is whole again.
TEST(NoticeBubble, WithoutACompositorTheBubbleIsItsBodyAlone) {
    TestApp();
    for (const int composited : {0, 1}) {
        SCOPED_TRACE(composited);
        const CompositingTestAccess::Forced forced(composited);
        TCustomMessageBox box(nullptr, 1.0);
        PrepareBubble(box);
        box.SetMessage("访客 Anna", "Hi, is anyone there?", 2);
        if (composited) {
            EXPECT_TRUE(box.mask().isEmpty());
        } else {
            ASSERT_EQ(box.mask().rectCount(), 1);
            const QRect body = box.mask().boundingRect();
            EXPECT_GT(body.left(), 0);
            EXPECT_GT(body.top(), 0);
            EXPECT_EQ(body.right(), box.width() - 1 - body.left());
            EXPECT_EQ(body.bottom(), box.height() - 1 - body.top());
        }
        box.SetMessage("提示", "确定要退出吗？", 0);
        EXPECT_TRUE(box.mask().isEmpty()) << "a dialog is never cut";
    }
}

TEST(NoticeBubble, VisitorTextIsShownAsPlainText) {
    TestApp();
    TCustomMessageBox box;
    PrepareBubble(box);
    box.SetMessage("<b>访客</b>", "<i>x</i>&amp;", 2);
    ASSERT_EQ(box.Lines().size(), 1);
    EXPECT_EQ(box.Lines().first().toStdString(), "<i>x</i>&amp;");
    EXPECT_EQ(box.DrawnTitle().toStdString(), "<b>访客</b>");
}

// Counts and fades on a clock 50 times faster: 60 ticks at full opacity, then 100, 80, 60, 40,
// 20 and 0 percent, then hidden; kind 14 waits half as long; each box counts its own ticks.
TEST(NoticeBubble, CountdownAndFadeOnAShortClock) {
    TestApp();
    PopupWindowTestAccess::SetTimeDivisor(50);
    struct Case {
        int kind;
        int wait;
    } cases[] = {{5, 60}, {14, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        TCustomMessageBox box;
        PrepareBubble(box);
        box.SetMessage("", "一条系统消息", c.kind);
        // A second bubble counting at the same time must not change this one's schedule.
        TCustomMessageBox other;
        other.SetMessage("", "另一条", 5);
        std::vector<int> steps;
        int ticksAtFirstStep = -1;
        int closes = 0;
        QObject::connect(&box, &TCustomMessageBox::faded, [&](int p) {
            if (steps.empty()) ticksAtFirstStep = box.Ticks();
            steps.push_back(p);
        });
        box.OnClose = [&](TCustomMessageBox*) { ++closes; };
        box.ShowBubble();
        ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return box.Ticks() > 0; }, 5000));
        other.ShowBubble();
        EXPECT_TRUE(box.CountingDown());
        EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return !box.isVisible(); }, 5000));
        EXPECT_EQ(steps, (std::vector<int>{100, 80, 60, 40, 20, 0}));
        EXPECT_EQ(ticksAtFirstStep, c.wait + 1);
        EXPECT_EQ(closes, 1);
        EXPECT_FALSE(box.IsShown());
        EXPECT_FALSE(box.CountingDown());
        other.HideMessage();
    }
    // Kinds 11 to 13 and a box kept open never count down.
    for (int kind : {11, 12, 13}) {
        TCustomMessageBox box;
        box.SetMessage("", "常驻", kind);
        box.ShowBubble();
        EXPECT_FALSE(box.CountingDown()) << kind;
        box.HideMessage();
    }
    TCustomMessageBox kept;
    kept.KeepOpen = true;
    kept.SetMessage("", "每条通知一个", 5);
    kept.ShowBubble();
    // A kept bubble has no count to run: its clock never starts.
    QCoreApplication::processEvents();
    EXPECT_TRUE(kept.isVisible());
    EXPECT_FALSE(kept.CountingDown());
    PopupWindowTestAccess::SetTimeDivisor(1);
}

// The pointer over a bubble holds it at full opacity; leaving starts the fade again from the top.
TEST(NoticeBubble, PointerOverTheBubblePausesTheCountdown) {
    TestApp();
    PointerKept pointer;
    PopupWindowTestAccess::SetTimeDivisor(50);
    TCustomMessageBox box;
    PrepareBubble(box);
    box.SetMessage("访客 A", "hello", 2);
    box.move(300, 300);
    std::vector<int> steps;
    QObject::connect(&box, &TCustomMessageBox::faded, [&](int p) { steps.push_back(p); });
    box.ShowBubble();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return steps.size() >= 2; }, 5000));
    QTest::mouseMove(&box, box.rect().center());
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return !box.CountingDown(); }, 5000))
        << "entering pauses";
    EXPECT_DOUBLE_EQ(box.windowOpacity(), 1.0);
    const size_t held = steps.size();
    QTest::qWait(60);  // thirty ticks of the short clock pass while the pointer holds the bubble
    EXPECT_EQ(steps.size(), held);
    EXPECT_TRUE(box.isVisible());
    // Leaving: a widget elsewhere takes the pointer.
    QWidget elsewhere;
    elsewhere.setGeometry(800, 600, 100, 100);
    elsewhere.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&elsewhere));
    QTest::mouseMove(&elsewhere, QPoint(50, 50));
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return box.CountingDown(); }, 5000))
        << "leaving restarts";
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return !box.isVisible(); }, 5000));
    // The fade that had begun starts again at full opacity.
    EXPECT_EQ(steps[held], 100);
    EXPECT_EQ(steps.back(), 0);
    // A bubble that is kept (its kind, or kept open) starts no countdown when the pointer leaves.
    for (const bool keptOpen : {false, true}) {
        TCustomMessageBox kept;
        PrepareBubble(kept);
        kept.KeepOpen = keptOpen;
        kept.SetMessage("访客 A", "常驻", keptOpen ? 2 : 12);
        kept.move(300, 300);
        kept.ShowBubble();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&kept));
        QTest::mouseMove(&kept, kept.rect().center());
        ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return kept.underMouse(); }, 5000)) << keptOpen;
        QTest::mouseMove(&elsewhere, QPoint(50, 50));
        ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return !kept.underMouse(); }, 5000))
            << keptOpen;
        EXPECT_FALSE(kept.CountingDown()) << keptOpen;
        EXPECT_TRUE(kept.isVisible()) << keptOpen;
        kept.HideMessage();
    }
    PopupWindowTestAccess::SetTimeDivisor(1);
}

// Clicks as an operator makes them: the body fires the bubble's click, the close image hides
// it; kinds 12 and 13 keep themselves up and report the close click; kind 11 has no close image.
TEST(NoticeBubble, BodyAndCloseClicks) {
    TestApp();
    struct Case {
        int kind;
        bool hidesOnClose;
        bool closeEvent;
        bool hasClose;
    } cases[] = {{2, true, false, true},
                 {5, true, false, true},
                 {12, false, true, true},
                 {13, false, true, true},
                 {11, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        TCustomMessageBox box;
        PrepareBubble(box);
        box.SetMessage("标题", "点我", c.kind);
        int bodyClicks = 0, closeClicks = 0, closes = 0;
        box.OnBubbleClick = [&](TCustomMessageBox* b) {
            EXPECT_EQ(b, &box);
            ++bodyClicks;
        };
        box.OnCloseClick = [&](TCustomMessageBox*) { ++closeClicks; };
        box.OnClose = [&](TCustomMessageBox*) { ++closes; };
        box.move(200, 200);
        box.ShowBubble();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(box.width() / 2, box.height() - 40));
        EXPECT_EQ(bodyClicks, 1);
        EXPECT_TRUE(box.isVisible()) << "a body click leaves the bubble";
        EXPECT_EQ(box.CloseRect().isEmpty(), !c.hasClose);
        if (!c.hasClose) {
            box.HideMessage();
            continue;
        }
        QTest::mouseClick(&box, Qt::LeftButton, {}, box.CloseRect().center());
        EXPECT_EQ(bodyClicks, 1) << "the close image is not the body";
        EXPECT_EQ(box.result(), TCustomMessageBox::ResultClose);
        EXPECT_EQ(box.isVisible(), !c.hidesOnClose);
        EXPECT_EQ(closes, c.hidesOnClose ? 1 : 0);
        EXPECT_EQ(closeClicks, c.closeEvent ? 1 : 0);
        box.HideMessage();
    }
}

}  // namespace
}  // namespace Quillmead::Vostrel

namespace Quillmead::Vostrel {
namespace {

// With the copy menu on, a right click on the bubble's message opens the menu and its item
// copies the copy text; a right click elsewhere opens nothing and clicks nothing.
TEST(NoticeBubble, CopyMenuOnTheMessage) {
    TestApp();
    TCustomMessageBox box;
    PrepareBubble(box);
    box.SetMessage("标题", "可以复制的消息", 5);
    box.SetCopyMenuEnabled(true);
    box.SetCopyMenuCaption("复制内容");
    box.SetCopyText("copied text");
    int bodyClicks = 0;
    box.OnBubbleClick = [&](TCustomMessageBox*) { ++bodyClicks; };
    box.move(250, 250);
    box.ShowBubble();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    QApplication::clipboard()->clear();
    bool menuSeen = false;
    QTimer::singleShot(50, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        menuSeen = true;
        ASSERT_FALSE(menu->actions().isEmpty());
        EXPECT_EQ(menu->actions().first()->text(), "复制内容");
        menu->actions().first()->trigger();
        menu->close();
    });
    QTest::mouseClick(&box, Qt::RightButton, {}, box.TextRect().center());
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return menuSeen && QApplication::clipboard()->text() == "copied text"; }, 5000));
    EXPECT_TRUE(menuSeen);
    EXPECT_EQ(QApplication::clipboard()->text(), "copied text");
    EXPECT_EQ(bodyClicks, 0);
    QTest::mouseClick(&box, Qt::RightButton, {}, QPoint(box.width() - 40, box.height() - 30));
    EXPECT_EQ(bodyClicks, 0) << "a right click with the copy menu on is never a body click";
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    box.HideMessage();
}

}  // namespace
}  // namespace Quillmead::Vostrel
