// The attention bubbles as the AI button shows them: which tips are refused, the bubble's size
// by scale and text, at most three stacked above the anchor, leaving after their life time with
// the rest stacked anew, and the anchor moving all of them; each state passes the layout check
// and is grabbed.

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTest>

#include "AI/UnitAiAttentionBubble.h"
#include "Frame/AI/AiAttentionBubbleTestAccess.h"
#include "LogCapture.h"
#include "SliceWait.h"
#include "forms/TestApp.h"
#include "ui/LayoutCheck.h"
#include "ui/PopupWindow.h"
#include "ui/PopupWindowTestAccess.h"

namespace Quillmead::Vostrel {
namespace {

class AiBubbles : public ::testing::Test {
protected:
    void SetUp() override {
        TestApp();
        manager = TAiAttentionBubbleManager::GetInstance();
        AiAttentionBubbleTestAccess::RemoveAll(*manager);
        AiAttentionBubbleTestAccess::SetScale(*manager, 1.0);
        // Near the lower right of the work area, where the AI button stands on a desk.
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        manager->SetAnchor(area.right() - 10, area.bottom() - 12);
    }
    void TearDown() override {
        AiAttentionBubbleTestAccess::RemoveAll(*manager);
        PopupWindowTestAccess::SetTimeDivisor(1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    std::vector<QString> Messages() const {
        std::vector<QString> out;
        for (auto* b : manager->Bubbles()) out.push_back(b->Message());
        return out;
    }
    void ExpectStacked() const {
        int y = manager->Anchor().y();
        const auto bubbles = manager->Bubbles();
        for (auto it = bubbles.rbegin(); it != bubbles.rend(); ++it) {
            const QRect g = (*it)->geometry();
            EXPECT_EQ(g.right() + 1, manager->Anchor().x());
            EXPECT_EQ(g.bottom() + 1, y);
            EXPECT_TRUE((*it)->isVisible());
            y = g.top() - TAiAttentionBubbleManager::kGap;
        }
    }
    TAiAttentionBubbleManager* manager = nullptr;
};

TEST_F(AiBubbles, TipsThatAreBlankOrLongerThanThirtyUnitsAreRefused) {
    const QString thirty(30, QChar('a'));
    const struct {
        QString text;
        bool shown;
        bool logged;
    } cases[] = {
        {thirty, true, false},
        {thirty + "b", false, true},
        {QString(30, QChar(0x8BBF)), true, false},           // 30 CJK characters
        {QString::fromUtf8("😀").repeated(15), true, false},  // 15 pairs: 30 units
        {QString::fromUtf8("😀").repeated(16), false, true},  // 32 units
        {"   ", false, false},
        {"\t\r\n\x01 ", false, false},
        {"", false, false},
        {"  <b>x</b>  ", true, false},
    };
    for (const auto& c : cases) {
        LogCapture log;
        AiAttentionBubbleTestAccess::RemoveAll(*manager);
        manager->AddBubble(c.text);
        EXPECT_EQ(manager->GetBubbleCount(), c.shown ? 1 : 0) << c.text.toStdString();
        EXPECT_EQ(log.Count("Warn", "TAiAttentionBubbleManager::ValidateMessage"), c.logged ? 1 : 0)
            << c.text.toStdString();
    }
    LogCapture log;
    TAiAttentionBubbleManager::ValidateMessage(thirty + "b");
    EXPECT_EQ(log.Count("Warn", "TAiAttentionBubbleManager::ValidateMessage",
                        "Message too long: 31 chars, max: 30"),
              1);
}

TEST_F(AiBubbles, SizesFollowTheScaleAndTheText) {
    EXPECT_EQ(TAiAttentionBubble::Width(1.0), 228);
    EXPECT_EQ(TAiAttentionBubble::Width(1.5), 342);
    EXPECT_EQ(TAiAttentionBubble::Width(1.25), 285);
    const struct {
        double textHeight, s;
        int height;
    } cases[] = {
        {-1, 1.0, 60},   {-1, 1.5, 90},   {0, 1.0, 40},    {16, 1.0, 40},   {16.4, 1.0, 40},
        {16.5, 1.0, 41}, {40, 1.0, 64},   {176, 1.0, 200}, {500, 1.0, 200}, {0, 1.5, 60},
        {40, 1.5, 76},   {500, 1.5, 300}, {40, 1.25, 70},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TAiAttentionBubble::HeightFor(c.textHeight, c.s), c.height) << c.textHeight << " @" << c.s;
    const QRectF box = TAiAttentionBubble::TextBox(QSize(228, 60), 1.0);
    EXPECT_EQ(box, QRectF(14, 12, 200, 36));

    TAiAttentionBubble bubble(nullptr, 1.0);
    EXPECT_EQ(bubble.size(), QSize(228, 60));
    bubble.SetMessage("");
    EXPECT_EQ(bubble.BubbleHeight(), 60);
    bubble.SetMessage("one line");
    const int one = bubble.BubbleHeight();
    EXPECT_GE(one, 40);
    EXPECT_LT(one, 60);
    // Thirty wide characters do not fit in 200 px at 12 px: two lines.
    bubble.SetMessage(QString(30, QChar(0x8BBF)));
    EXPECT_GT(bubble.BubbleHeight(), one);
    EXPECT_EQ(bubble.size(), QSize(228, bubble.BubbleHeight()));
    TAiAttentionBubble big(nullptr, 1.5);
    EXPECT_EQ(big.BubbleWidth(), 342);
    big.SetMessage("");
    EXPECT_EQ(big.BubbleHeight(), 90);
}

TEST_F(AiBubbles, BubblesLayout) {
    manager->AddBubble(QString::fromUtf8("访客情绪激动，请尽快安抚"));
    ExpectStacked();
    auto* first = manager->Bubbles().front();
    EXPECT_TRUE(LayoutCheck::Check(first).isEmpty()) << LayoutCheck::Check(first).join("\n").toStdString();
    EXPECT_FALSE(LayoutCheck::Grab(first, "bubble-one-line").isEmpty());
    manager->AddBubble(QString::fromUtf8("访客提到了退款，请注意核实订单号以及付款时间和金额"));
    manager->AddBubble("Visitor asks for a discount");
    ASSERT_EQ(manager->GetBubbleCount(), 3);
    ExpectStacked();
    int n = 0;
    for (auto* b : manager->Bubbles()) {
        EXPECT_TRUE(LayoutCheck::Check(b).isEmpty()) << LayoutCheck::Check(b).join("\n").toStdString();
        EXPECT_FALSE(LayoutCheck::Grab(b, QString("bubble-stack-%1").arg(n++)).isEmpty());
    }
    // A fourth drops the oldest before it shows: never more than three.
    QPointer<TAiAttentionBubble> oldest = first;
    manager->AddBubble("fourth");
    EXPECT_EQ(manager->GetBubbleCount(), 3);
    EXPECT_EQ(Messages().back(), "fourth");
    EXPECT_EQ(Messages().front(), QString::fromUtf8("访客提到了退款，请注意核实订单号以及付款时间和金额"));
    ASSERT_FALSE(oldest.isNull());  // leaves once the event loop is back
    EXPECT_FALSE(oldest->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(oldest.isNull());
    ExpectStacked();
    // The anchor takes every bubble with it.
    const QPoint moved = manager->Anchor() - QPoint(200, 60);
    manager->SetAnchor(moved.x(), moved.y());
    ExpectStacked();
    EXPECT_EQ(manager->Bubbles().back()->geometry().bottomRight(), moved - QPoint(1, 1));
}

TEST_F(AiBubbles, EachBubbleLeavesAfterItsLifeAndTheRestAreStackedAgain) {
    PopupWindowTestAccess::SetTimeDivisor(20);         // 5000 ms of life: 250 ms
    AiAttentionBubbleTestAccess::RemoveAll(*manager);  // the sweep on the short clock too
    manager->AddBubble("first");
    // The two others come 120 ms into the first one's life, before its end is due.
    int count = 0;
    QPointer<TAiAttentionBubble> first;
    Quillmead::Vostrel::Test::RunUntilTimer(120, [&] {
        manager->AddBubble(QString::fromUtf8("第二条提示，比较长一些，需要两行才能放下全部文字内容"));
        manager->AddBubble("third");
        count = manager->GetBubbleCount();
        first = manager->Bubbles().front();
    });
    ASSERT_EQ(count, 3);
    // The first goes first; the two others move down to the anchor's stack.
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return manager->GetBubbleCount() == 2; }, 5000));
    EXPECT_EQ(Messages().back(), "third");
    ExpectStacked();
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return first.isNull(); }, 5000));
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return manager->GetBubbleCount() == 0; }, 5000));
}

}  // namespace
}  // namespace Quillmead::Vostrel
