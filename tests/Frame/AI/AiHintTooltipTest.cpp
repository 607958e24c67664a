// The AI hint and the AI tooltip: their sizes by text and scale, the tooltip's wrapping and its
// place above (or below) the anchor inside the monitor's work area, and both windows as the
// operator sees them: the hint over the chat input's polishing button while the mouse rests on
// it. Each state passes the layout check and is grabbed.

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include "../VisitorChat/ChatInputKit.h"
#include "AI/UnitAiHintForm.h"
#include "AI/UnitAiTooltipForm.h"
#include "AiTestAccess.h"
#include "Frame/VisitorChat/UnitVisitorChatInputFrame.h"
#include "SliceWait.h"
#include "ui/LayoutCheck.h"
#include "ui/Pictures.h"

namespace Quillmead::Vostrel {
namespace {

void HintTipExpectLayout(QWidget* window, const QString& state) {
    const QStringList faults = LayoutCheck::Check(window);
    EXPECT_TRUE(faults.isEmpty()) << state.toStdString() << ": " << faults.join("\n").toStdString();
    EXPECT_FALSE(LayoutCheck::Grab(window, state).isEmpty()) << state.toStdString();
}

TEST(AiHint, WidthFollowsTheTextBetweenEightyAndFourHundred) {
    const struct {
        const char* text;
        double measured, s;
        int width;
    } cases[] = {
        {"", 0, 1.0, 66},        {"", 0, 1.5, 98},        {"ab", 10, 1.0, 80},     {"ab", 10, 1.5, 120},
        {"abc", 40, 1.0, 88},    {"long", 300, 1.0, 348}, {"long", 352, 1.0, 400}, {"long", 900, 1.0, 400},
        {"long", 900, 1.5, 600}, {"bad", -1, 1.0, 120},   {"bad", -1, 1.5, 180},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TAiHintForm::HintWidth(c.text, c.measured, c.s), c.width)
            << c.text << " " << c.measured << " @" << c.s;
    EXPECT_EQ(TAiHintForm::ContentHeight(1.0) + TAiHintForm::PointerHeight(1.0), 33);
    EXPECT_EQ(TAiHintForm::ContentHeight(1.5) + TAiHintForm::PointerHeight(1.5), 49);
    EXPECT_EQ(TAiHintForm::TextBox(120, 1.0), QRect(37, 7, 74, 14));
    EXPECT_EQ(TAiHintForm::PicturePos(1.0), QPoint(9, 3));
}

TEST(AiHint, HintLayoutStandsCentredAboveItsPointAndCutsALongText) {
    TestApp();
    for (double s : {1.0, 1.5}) {
        const QString suffix = s > 1 ? "-s15" : "";
        TAiHintForm hint(nullptr, s);
        hint.SetHintText(QString::fromUtf8("话术美化"));
        EXPECT_GE(hint.width(), int(80 * s));
        EXPECT_EQ(hint.height(), TAiHintForm::ContentHeight(s) + TAiHintForm::PointerHeight(s));
        hint.SetAnchor(500, 400);
        EXPECT_EQ(hint.pos(), QPoint(500 - hint.width() / 2, 400 - hint.height()));
        hint.ShowHint();
        EXPECT_TRUE(hint.isVisible());
        EXPECT_FALSE(hint.isActiveWindow());
        HintTipExpectLayout(&hint, "hint-short" + suffix);
        hint.SetHintText(
            QString::fromUtf8("AI助手托管：由 AI 代替你回答访客的问题，直到你接手为止，再长也只有一行"));
        EXPECT_EQ(hint.width(), int(400 * s));
        hint.SetAnchor(500, 400);  // as the input box places each hint it shows
        EXPECT_EQ(hint.pos(), QPoint(500 - hint.width() / 2, 400 - hint.height()));
        HintTipExpectLayout(&hint, "hint-long" + suffix);
        hint.SetHintText("");
        EXPECT_EQ(hint.width(), TAiHintForm::HintWidth("", 0, s));
        HintTipExpectLayout(&hint, "hint-empty" + suffix);
        hint.HideHint();
        EXPECT_FALSE(hint.isVisible());
    }
}

TEST(AiTooltip, WidthHeightAndPlaceTables) {
    const struct {
        int title, text, gap;
        double s;
        int width;
        bool oneLine;
    } widths[] = {
        {0, 100, 0, 1.0, 148, true},   {0, 10, 0, 1.0, 62, true},     {0, 10, 4, 1.0, 66, true},
        {200, 100, 0, 1.0, 262, true}, {0, 500, 0, 1.0, 424, true},   {450, 10, 0, 1.0, 512, true},
        {542, 10, 0, 1.0, 604, true},  {543, 10, 0, 1.0, 604, false}, {0, 100, 0, 1.5, 172, true},
        {0, 700, 0, 1.5, 636, true},
    };
    for (const auto& c : widths) {
        const auto w = TAiTooltipForm::LayoutWidth(c.title, c.text, c.gap, c.s);
        EXPECT_EQ(w.width, c.width) << c.title << "/" << c.text << " @" << c.s;
        EXPECT_EQ(w.titleOneLine, c.oneLine) << c.title << "/" << c.text;
    }
    EXPECT_EQ(TAiTooltipForm::LayoutHeight(1, false, 1.0), 58);
    EXPECT_EQ(TAiTooltipForm::LayoutHeight(3, false, 1.0), 94);
    EXPECT_EQ(TAiTooltipForm::LayoutHeight(2, true, 1.0), 86);
    EXPECT_EQ(TAiTooltipForm::LayoutHeight(1, false, 1.5), 87);

    const QRect primary(0, 0, 1920, 1040);
    const struct {
        const char* name;
        int width, height, x, y;
        QPoint cursor;
        std::optional<QRect> area;
        double s;
        QPoint at;
    } places[] = {
        {"above the anchor", 148, 58, 500, 400, {0, 0}, primary, 1.0, {426, 342}},
        {"centred on the cursor", 148, 58, 0, -1, {300, 300}, primary, 1.0, {226, 242}},
        {"below the anchor near the top", 148, 58, 500, 40, {0, 0}, primary, 1.0, {426, 113}},
        {"below the cursor near the top", 148, 58, 0, -1, {300, 30}, primary, 1.0, {226, 78}},
        {"below at 1.5", 160, 87, 500, 40, {0, 0}, primary, 1.5, {420, 137}},
        {"pulled from the right edge", 148, 58, 1900, 400, {0, 0}, primary, 1.0, {1762, 342}},
        {"never left of 0", 148, 58, 10, 400, {0, 0}, primary, 1.0, {0, 342}},
        {"no monitor", 148, 58, 10, 400, {0, 0}, std::nullopt, 1.0, {0, 342}},
        {"right edge of an offset monitor",
         148,
         58,
         3190,
         400,
         {0, 0},
         QRect(1920, 0, 1280, 1024),
         1.0,
         {3042, 342}},
        {"left edge of a monitor left of the primary",
         148,
         58,
         0,
         -1,
         {-1270, 400},
         QRect(-1280, 0, 1280, 1024),
         1.0,
         {-1280, 342}},
        {"top of a monitor above the primary",
         148,
         58,
         500,
         -1000,
         {0, 0},
         QRect(0, -1080, 1920, 1080),
         1.0,
         {426, -1058}},
    };
    for (const auto& c : places)
        EXPECT_EQ(TAiTooltipForm::LayoutPosition(c.width, c.height, c.x, c.y, c.cursor, c.area, c.s), c.at)
            << c.name;
}

TEST(AiTooltip, TooltipLayoutOfAGreetingAndOfLongerTexts) {
    TestApp();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    TAiTooltipForm tip(nullptr, 1.0);
    EXPECT_TRUE(tip.windowFlags().testFlag(Qt::WindowTransparentForInput));
    AiTooltipTestAccess::SetCursor(tip, area.center());
    const QString greeting = QString::fromUtf8("你好，我是你的 AI 助手");
    tip.SetTooltipInfo(QImage(), greeting, 0, -1, "");
    const int textWidth = QFontMetrics(tip.TextFont()).horizontalAdvance(greeting);
    EXPECT_EQ(tip.width(), textWidth + 48);
    EXPECT_EQ(tip.height(), 58);
    EXPECT_EQ(tip.geometry().bottom() + 1, area.center().y());
    EXPECT_NEAR(tip.geometry().center().x(), area.center().x(), 1);
    tip.ShowTooltip();
    EXPECT_TRUE(tip.isVisible());
    HintTipExpectLayout(&tip, "tooltip-greeting");

    // Wider than 400·s: wrapped, 18·s a further line, each line inside the card.
    const QString longText = QString::fromUtf8(
        "我可以帮你总结对话、润色回复、纠正错别字，还能在访客情绪激动时提醒你。把鼠标放在按钮上就能看到更多帮"
        "助。");
    tip.SetTooltipInfo(QImage(), longText, area.center().x(), area.center().y(), "");
    ASSERT_GT(tip.TextLines().size(), 1);
    EXPECT_EQ(tip.width(), 424);
    EXPECT_EQ(tip.height(), int(18 * tip.TextLines().size() + 40));
    for (const QString& line : tip.TextLines())
        EXPECT_LE(QFontMetrics(tip.TextFont()).horizontalAdvance(line), 424 - 48) << line.toStdString();
    EXPECT_EQ(tip.TextLines().join(""), longText);
    HintTipExpectLayout(&tip, "tooltip-wrapped");

    // A title and a picture: the title is one more line and 10·s more.
    QImage picture = Pictures::Pixmap("ai-hint-badge", QSize(28, 24), 1.0).toImage();
    tip.SetTooltipInfo(picture, "Markup <b>stays</b> text", area.center().x(), area.center().y(),
                       QString::fromUtf8("AI 助手"));
    EXPECT_EQ(tip.TitleLines(), QStringList{QString::fromUtf8("AI 助手")});
    EXPECT_EQ(tip.height(), 18 * 2 + 40 + 10);
    HintTipExpectLayout(&tip, "tooltip-title-picture");
    tip.HideTooltip();
    EXPECT_FALSE(tip.isVisible());
    // The program losing activation takes the card away.
    tip.ShowTooltip();
    QEvent deactivate(QEvent::ApplicationDeactivate);
    QApplication::sendEvent(qApp, &deactivate);
    EXPECT_FALSE(tip.isVisible());

    TAiTooltipForm big(nullptr, 1.5);
    AiTooltipTestAccess::SetCursor(big, area.center());
    big.SetTooltipInfo(QImage(), greeting, 0, -1, "");
    EXPECT_EQ(big.height(), 87);
    big.ShowTooltip();
    HintTipExpectLayout(&big, "tooltip-greeting-s15");
}

class AiHintOnInput : public chatinputtest::ChatInputWorld {};

TEST_F(AiHintOnInput, Resting_the_mouse_on_the_polishing_button_shows_its_hint_above_it) {
    PointerKept pointer;
    Chatting("hint1");
    QToolButton* button = frame->SpeedButtonAiBeautify;
    ASSERT_TRUE(button->isVisible());
    QTest::mouseMove(host.get(), QPoint(2, 2));
    QTest::mouseMove(button, button->rect().center());
    auto* hint = frame->BeautifyHint;
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return hint->isVisible(); }, 5000));
    EXPECT_EQ(hint->HintText(), QString::fromUtf8("话术美化"));
    const QPoint top = button->mapToGlobal(QPoint(button->width() / 2, 0));
    EXPECT_EQ(hint->geometry().bottom() + 1, top.y());
    EXPECT_NEAR(hint->geometry().center().x(), top.x(), 1);
    EXPECT_EQ(QApplication::activeWindow(), host.get());  // the hint took nothing
    HintTipExpectLayout(hint, "hint-over-polish-button");
    QTest::mouseMove(frame->RichEdit_MsgInput, QPoint(20, 20));
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return !hint->isVisible(); }, 5000));
}

}  // namespace
}  // namespace Quillmead::Vostrel
