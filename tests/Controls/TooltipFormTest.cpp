/*
 * Feeds a tooltip bubble texts, titles, anchors and pointer positions and checks how it wraps,
 * sizes, places and masks itself. SetTooltipInfo does the layout and the placing in one call, so
 * the tests read lines and geometry straight after it. Without an anchor the bubble takes its
 * place from the mouse, which is why the pointer is set first.
 */
#include <gtest/gtest.h>

#include <QCursor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>

#include "Controls/UnitTooltipForm.h"
#include "ControlsTestApp.h"
#include "ui/Compositing.h"
#include "ui/CompositingTestAccess.h"

namespace {

// Words(3) gives "word0 word1 word2"; the spaces give the wrapping places to break.
QString Words(int n) {
    QString s;
    for (int i = 0; i < n; ++i) s += QString("word%1 ").arg(i);
    return s.trimmed();
}

}  // namespace

TEST(TTooltipForm, ScaleCorrection) {
    AppFirst app;
    const struct {
        double scale;
        // Scales below 1 count as 1, so 0.8 keeps 400, 580 and 12. Above that the sizes grow in
        // proportion: at 1.5 they are 600, 870 and 18.
        int maxWidth, wide, margin;
    } cases[] = {{0.8, 400, 580, 12}, {1.0, 400, 580, 12}, {1.5, 600, 870, 18}};
    for (const auto& k : cases) {
        TTooltipForm t(nullptr, k.scale);
        EXPECT_EQ(t.MaxWidth, k.maxWidth);
        EXPECT_EQ(t.MaxWideWidth, k.wide);
        EXPECT_EQ(t.MarginX, k.margin);
        EXPECT_EQ(t.MarginY, k.margin);
    }
}

TEST(TTooltipForm, WidthFollowsTitleAndText) {
    AppFirst app;
    PointerKept pointer;
    QCursor::setPos(600, 500);
    TTooltipForm t(nullptr, 1.0);
    t.SetFontName("DejaVu Sans");
    t.SetTooltipInfo(QImage(), "short", "", -1, -1, -1);
    // 24 is the margin of 12 on both sides, which comes on top of the content width.
    EXPECT_LT(t.width(), 400 + 24);
    EXPECT_EQ(t.TextLines, QStringList{"short"});
    // A long text wraps at the normal width even with a short title.
    t.SetTooltipInfo(QImage(), Words(60), "Title", -1, -1, -1);
    EXPECT_EQ(t.width(), 400 + 24);
    EXPECT_GT(t.TextLines.size(), 1);
    EXPECT_EQ(t.TitleLines.size(), 1);
    // A title a bit wider than 400 widens the bubble; a wider one wraps at 580.
    QFont titleFont("DejaVu Sans");
    titleFont.setPointSize(11);
    // The loop stops once the title itself is wider than 412 pixels (450 - 24 - 14). That is past
    // the normal 400 but well short of 580, so the bubble widens and the title stays on one line.
    QString title = "T";
    while (QFontMetrics(titleFont).horizontalAdvance(title) + 24 + 14 <= 450) title += "x";
    t.SetTooltipInfo(QImage(), "text", title, -1, -1, -1);
    EXPECT_GT(t.width(), 424);
    EXPECT_LE(t.width(), 580 + 24);
    EXPECT_EQ(t.TitleLines.size(), 1);
    t.SetTooltipInfo(QImage(), "text", Words(80), -1, -1, -1);
    EXPECT_EQ(t.width(), 580 + 24);
    EXPECT_GT(t.TitleLines.size(), 1);
    t.SetTooltipInfo(QImage(), "text", "Title", -1, -1, 200);
    EXPECT_EQ(t.height(), 200 + 24);  // a fixed content height
}

TEST(TTooltipForm, CentredOnTheMouseOrTheAnchorAboveIt) {
    AppFirst app;
    PointerKept pointer;
    QCursor::setPos(600, 500);
    TTooltipForm t(nullptr, 1.0);
    t.SetTooltipInfo(QImage(), "some text", "", -1, -1, -1);
    // The content between the margins is centred on the pointer, and the bubble's lower edge ends
    // at the pointer's y.
    EXPECT_EQ(t.x() + 12 + (t.width() - 24) / 2, 600);
    EXPECT_EQ(t.geometry().bottom() + 1, 500);
    // The vertical anchor comes before the horizontal one: 400 is used for y and 300 for x. The
    // bottom margin of 12 reaches below the anchor, so it is the content that ends at 400.
    t.SetTooltipInfo(QImage(), "some text", "", 400, 300, -1);
    EXPECT_EQ(t.x(), 300 - t.width() / 2);
    EXPECT_EQ(t.y(), 400 - t.height() + 12);
}

TEST(TTooltipForm, StaysInsideTheScreenArea) {
    AppFirst app;
    PointerKept pointer;
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    TTooltipForm t(nullptr, 1.0);
    QCursor::setPos(area.right() - 3, 400);
    t.SetTooltipInfo(QImage(), Words(10), "", -1, -1, -1);
    EXPECT_LE(t.geometry().right(), area.right());
    QCursor::setPos(area.left() + 2, 400);
    t.SetTooltipInfo(QImage(), Words(10), "", -1, -1, -1);
    EXPECT_GE(t.x(), area.left());
}

TEST(TTooltipForm, TooHighBubbleLosesLinesAndEndsWithDots) {
    AppFirst app;
    PointerKept pointer;
    // Only 150 pixels at most lie above the pointer, too few for a title and twelve lines. The
    // bubble drops lines instead of covering the pointer or leaving the screen.
    QCursor::setPos(500, 150);
    TTooltipForm t(nullptr, 1.0);
    QStringList lines;
    for (int i = 0; i < 12; ++i) lines.append(QString("line number %1").arg(i));
    t.SetTooltipInfo(QImage(), lines.join('\n'), "Title", -1, -1, -1);
    ASSERT_FALSE(t.TextLines.isEmpty());
    EXPECT_LT(t.TextLines.size(), 12);
    EXPECT_TRUE(t.TextLines.last().endsWith("..."));
    EXPECT_GE(t.y(), QGuiApplication::primaryScreen()->availableGeometry().top());
    EXPECT_LE(t.geometry().bottom() + 1, 150);
}

// Without a compositing manager the tip shows its bubble alone, so no black shadow surrounds it,
// also once a longer text made it taller; with one the shadow round it is drawn.
TEST(TTooltipForm, WithoutACompositorTheTipIsItsBubbleAlone) {
    AppFirst app;
    PointerKept pointer;
    QCursor::setPos(600, 500);
    for (const int composited : {0, 1}) {
        SCOPED_TRACE(composited);
        // The forced state is set before the form is built and lasts until after it is destroyed.
        const CompositingTestAccess::Forced forced(composited);
        TTooltipForm t(nullptr, 1.0);
        t.SetFontName("DejaVu Sans");
        // Both texts go through the same form, so a mask left over from the short text would fail
        // the check on the bubble's foot.
        for (const int words : {3, 60}) {
            SCOPED_TRACE(words);
            t.SetTooltipInfo(QImage(), Words(words), "Title", -1, -1, -1);
            t.ShowTooltip();
            if (composited) {
                EXPECT_TRUE(t.mask().isEmpty());
                continue;
            }
            const QRect bubble = t.mask().boundingRect();
            const int om = t.OuterMargin;
            EXPECT_GE(bubble.left(), om - 1);
            EXPECT_GE(bubble.top(), om - 1);
            EXPECT_LE(bubble.right(), t.width() - om + 1);
            EXPECT_GE(bubble.bottom(), t.height() - om - 2) << "down to the bubble's foot";
            EXPECT_LE(bubble.bottom(), t.height() - om + 8) << "its arrow at most";
            // The bounding rectangle alone would also fit a hollow mask, so the centre is tested
            // too.
            EXPECT_TRUE(t.mask().contains(QPoint(t.width() / 2, t.height() / 2)));
        }
        t.HideTooltip();
    }
}
