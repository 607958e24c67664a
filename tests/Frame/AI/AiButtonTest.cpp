#include <QApplication>
#include <QBackingStore>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPointer>

#include "AI/UnitAiAttentionBubble.h"
#include "AI/UnitAiButton.h"
#include "AI/UnitAiTooltipForm.h"
#include "AiTestAccess.h"
#include "AiWorld.h"
#include "Frame/AI/AiAttentionBubbleTestAccess.h"
#include "SliceWait.h"
#include "forms/TestApp.h"
#include "ui/LayoutCheck.h"

namespace aitest {
namespace {

TEST(AiButtonRules, GreetingsSplitAndPick) {
    struct Split {
        const char* text;
        QStringList want;
    };
    const Split splits[] = {{"早上好|你好 世界|嗨", {"早上好", "你好 世界", "嗨"}},
                            {"one greeting, with blanks", {"one greeting, with blanks"}},
                            {"a||b", {"a", "", "b"}},
                            {"", {}}};
    for (const Split& s : splits) EXPECT_EQ(SplitAiGreetings(QString::fromUtf8(s.text)), s.want) << s.text;
    const QStringList three = {"a", "b", "c"};
    EXPECT_EQ(PickAiGreeting(three, 0), "a");
    EXPECT_EQ(PickAiGreeting(three, 4), "b");
    EXPECT_EQ(PickAiGreeting(three, 65535), "a");
    EXPECT_EQ(PickAiGreeting({}, 7), "");
}

TEST(AiButtonRules, ClampingAndLineBreaks) {
    struct Case {
        QPoint proposed;
        QSize client;
        QPoint want;
    };
    const Case cases[] = {
        {{100, 100}, {800, 600}, {100, 100}}, {{-30, -5}, {800, 600}, {0, 0}},
        {{790, 590}, {800, 600}, {752, 552}}, {{-10, 700}, {800, 600}, {0, 552}},
        {{10, 10}, {30, 20}, {-18, -28}},  // a client smaller than the button
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClampAiButton(c.proposed, {48, 48}, c.client), c.want)
            << c.proposed.x() << "," << c.proposed.y();
    EXPECT_EQ(AiAttentionText("请注意<br/>访客情绪"), QString::fromUtf8("请注意\r\n访客情绪"));
    EXPECT_EQ(AiAttentionText("请注意<BR/>访客"), QString::fromUtf8("请注意<BR/>访客"));
    EXPECT_EQ(AiAttentionText("<br/><br/>"), "\r\n\r\n");
}

class AiButtonWorld : public AiWorld {
protected:
    void TearDown() override {
        host.reset();
        AiWorld::TearDown();
    }
    void MakeButton() {
        host = std::make_unique<QWidget>();
        host->setObjectName("MainWindowStandIn");
        host->setStyleSheet("#MainWindowStandIn{background:#eef1f6}");
        host->resize(520, 380);  // inside the test screen at scale 1.5 too
        button = new TAiButton(host.get());
        button->move(host->width() - button->width() - 20, host->height() - button->height() - 72);
        host->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
    }
    // A left press, moves to each offset from the press point, and the release there.
    void Drag(std::vector<QPoint> offsets, Qt::MouseButton which = Qt::LeftButton) {
        const QPoint start = button->mapToGlobal(QPoint(24, 24));
        QTest::mousePress(button, which, {}, QPoint(24, 24));
        QPoint last = start;
        for (QPoint d : offsets) {
            last = start + d;
            QTest::mouseMove(button, button->mapFromGlobal(last));
        }
        QTest::mouseRelease(button, which, {}, button->mapFromGlobal(last));
    }

    std::unique_ptr<QWidget> host;
    TAiButton* button = nullptr;
};

using AiButtonLayout = AiButtonWorld;
using AiButton = AiButtonWorld;

TEST_F(AiButtonLayout, ClicksOpenAndCloseTheAssistantAndTellTheServiceOnceEach) {
    LogCapture log;
    MakeButton();
    ASSERT_TRUE(button->AiForm());
    EXPECT_FALSE(button->AiForm()->isVisible());
    QTest::qWait(700);  // no page may be made: no sign of that to wait for
    EXPECT_FALSE(button->AiForm()->chrmfrm1) << "no page is made, let alone loaded, before the first show";
    EXPECT_EQ(button->size(), QSize(48, 48));
    EXPECT_EQ(Faults(host.get()), "");
    LayoutCheck::Grab(host.get(), "ai-button-idle");
    const QImage picture = button->grab().toImage();
    EXPECT_EQ(qAlpha(picture.pixel(1, 1)), 0) << "the corners let the main window show through";
    EXPECT_EQ(qAlpha(picture.pixel(picture.width() / 2, picture.height() / 2)), 255);

    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return button->AiForm()->isVisible(); }, 5000));
    ASSERT_TRUE(WaitReady(button->AiForm()));
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return !AiConfigs().empty(); }, 5000));
    EXPECT_EQ(Faults(button->AiForm()), "");
    LayoutCheck::Grab(button->AiForm(), "ai-button-opened-form");

    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return !button->AiForm()->isVisible(); }, 5000));
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return AiConfigs().size() >= 2; }, 5000));
    QTest::qWait(300);  // nothing more may reach the service: no sign of that to wait for
    EXPECT_EQ(AiConfigs(), (std::vector<std::string>{"1", "0"}));

    // Leaving the program hides nothing more and tells the service nothing.
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return AiConfigs().size() >= 3; }, 5000));
    CMsgCenter::GetInstance()->SendMsg(MSG_ID_247, std::make_shared<CData>(MSG_ID_247));
    EXPECT_FALSE(button->AiForm()->isVisible());
    host.reset();
    QTest::qWait(300);  // nothing more may reach the service: no sign of that to wait for
    EXPECT_EQ(AiConfigs(), (std::vector<std::string>{"1", "0", "1"}));
}

TEST_F(AiButton, AVerticalDragStillClicksAndAHorizontalOneMovesOnly) {
    MakeButton();
    const QPoint home = button->pos();
    Drag({{0, -40}, {0, -100}});
    EXPECT_EQ(button->pos(), home + QPoint(0, -100));
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return button->AiForm()->isVisible(); }, 5000))
        << "a vertical drag toggles";
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return AiConfigs().size() == 1; }, 5000));

    Drag({{-60, 0}, {-120, 10}});
    EXPECT_EQ(button->pos(), home + QPoint(-120, -90));
    QTest::qWait(200);  // the form may not toggle: no sign of that to wait for
    EXPECT_TRUE(button->AiForm()->isVisible()) << "a horizontal drag does not toggle";

    // Beyond the edges the button stops at them.
    Drag({{-2000, -2000}});
    EXPECT_EQ(button->pos(), QPoint(0, 0));
    Drag({{5000, 5000}});
    EXPECT_EQ(button->pos(), QPoint(472, 332));
    // The right button changes nothing.
    Drag({{-300, -300}}, Qt::RightButton);
    EXPECT_EQ(button->pos(), QPoint(472, 332));
    QTest::qWait(300);  // nothing may toggle or reach the service: no sign of that to wait for
    EXPECT_TRUE(button->AiForm()->isVisible());
    EXPECT_EQ(AiConfigs(), (std::vector<std::string>{"1"}));
    EXPECT_EQ(Faults(host.get()), "");
    // The main window growing or shrinking keeps the button's distance from its lower right.
    host->resize(500, 360);
    EXPECT_EQ(button->pos(), QPoint(452, 312));
    button->move(100, 100);
    host->resize(520, 380);
    EXPECT_EQ(button->pos(), QPoint(120, 120));
    host->resize(100, 90);
    EXPECT_EQ(button->pos(), QPoint(0, 0)) << "kept inside a small window";
}

TEST_F(AiButtonLayout, TheGreetingAndAttentionTipsShowBesideTheButton) {
    PointerKept pointer;
    LogCapture log;
    AiAttentionBubbleTestAccess::RemoveAll(*TAiAttentionBubbleManager::GetInstance());
    MakeButton();
    AiButtonTestAccess::SetRandom(*button, [] { return 1u; });
    // The mouse resting on the button: a greeting card, gone when the mouse leaves.
    // (The offscreen platform does not always derive enter events from moves: the mouse's
    // arrival is sent as the platform would.)
    QTest::mouseMove(button, QPoint(24, 24));
    QEnterEvent enter(QPointF(24, 24), button->mapToGlobal(QPointF(24, 24)),
                      button->mapToGlobal(QPointF(24, 24)));
    if (!button->Tooltip() || !button->Tooltip()->isVisible()) QApplication::sendEvent(button, &enter);
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil(
        [&] { return button->Tooltip() && button->Tooltip()->isVisible(); }, 2000))
        << (button->Tooltip() ? "made, hidden" : "never made") << " underMouse=" << button->underMouse();
    EXPECT_EQ(button->Tooltip()->TextLines().join("").toStdString(), "您好！我是您的AI助手，快来向我提问吧");
    EXPECT_LE(button->Tooltip()->geometry().bottom(), button->mapToGlobal(QPoint(0, 8)).y())
        << "the card stands above the button";
    LayoutCheck::Grab(button->Tooltip(), "ai-button-greeting");
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(button, &leave);
    EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return !button->Tooltip()->isVisible(); }, 5000));

    // Attention tips: "<br/>" in exact case is a line break; a tip over 30 units shows nothing.
    auto tip = [](const std::string& text) {
        CMsgCenter::GetInstance()->SendMsg(
            MSG_ON_VISITOR_AI_ATTENTION_NOTIFY,
            std::make_shared<CAiAttentionNotify>(MSG_ON_VISITOR_AI_ATTENTION_NOTIFY, "v-1", "m-1", 2, "",
                                                 text));
    };
    auto* bubbles = TAiAttentionBubbleManager::GetInstance();
    tip("访客着急<br/>请先安抚");
    tip("");
    tip(std::string(31, 'x'));
    tip("<BR/>kept");
    ASSERT_EQ(bubbles->GetBubbleCount(), 2);
    EXPECT_EQ(bubbles->Bubbles()[0]->Message().toStdString(), "访客着急\r\n请先安抚");
    EXPECT_EQ(bubbles->Bubbles()[1]->Message().toStdString(), "<BR/>kept");
    const QPoint corner = button->mapToGlobal(QPoint(button->width(), -10));
    EXPECT_EQ(bubbles->Anchor(), corner);
    LayoutCheck::Grab(bubbles->Bubbles()[0], "ai-button-bubble");
    // While a bubble shows no greeting covers it, and the bubbles follow a drag.
    QApplication::sendEvent(button, &enter);
    QTest::qWait(100);  // the greeting may not show: no sign of that to wait for
    EXPECT_FALSE(button->Tooltip()->isVisible());
    Drag({{-100, -50}});
    EXPECT_EQ(bubbles->Anchor(), button->mapToGlobal(QPoint(button->width(), -10)));
    EXPECT_NE(bubbles->Anchor(), corner);
    // The bubbles point at the button: they go with the window that holds it.
    std::vector<QPointer<TAiAttentionBubble>> shown;
    for (TAiAttentionBubble* b : bubbles->Bubbles()) shown.emplace_back(b);
    host.reset();
    button = nullptr;
    EXPECT_EQ(bubbles->GetBubbleCount(), 0);
    for (const auto& b : shown) EXPECT_TRUE(!b || !b->isVisible());
    AiAttentionBubbleTestAccess::RemoveAll(*bubbles);
}

// What lies beneath the button in the main window: a pattern of fine lines and cells (so that a
// picture shifted by a pixel differs) in a colour of its own, and how often it was painted.
class Beneath : public QWidget {
public:
    using QWidget::QWidget;
    int paints = 0;
    QColor ink{0x2b, 0x7b, 0xd6};

protected:
    void paintEvent(QPaintEvent*) override {
        ++paints;
        QPainter p(this);
        p.fillRect(rect(), QColor(0xee, 0xf1, 0xf6));
        for (int y = 0; y < height(); y += 3)
            for (int x = (y / 3 % 2) * 3; x < width(); x += 6) p.fillRect(x, y, 3, 3, ink.lighter(160));
        p.setPen(QPen(ink, 1));
        for (int x = -height(); x < width(); x += 9) p.drawLine(x, 0, x + height(), height());
    }
};

// The window's picture as the screen shows it: its backing store (the offscreen screen's grab
// takes device pixels for points at other scales), not rendered again.
QImage Shown(QWidget* window) {
    QBackingStore* store = window->backingStore();
    if (!store || !store->paintDevice() || store->paintDevice()->devType() != QInternal::Image) return {};
    return static_cast<const QImage*>(store->paintDevice())->convertToFormat(QImage::Format_RGB32);
}

TEST_F(AiButtonLayout, FramesLeaveWhatLiesBeneathUnpaintedAndShowItThroughTheCorners) {
    // Whole and, at 1.5, half device pixels.
    const QPoint places[] = {{452, 260}, {451, 259}};
    for (const QPoint place : places) {
        SCOPED_TRACE(testing::Message() << place.x() << "," << place.y());
        host = std::make_unique<QWidget>();
        host->resize(520, 380);
        auto* beneath = new Beneath(host.get());
        beneath->setGeometry(host->rect());
        button = new TAiButton(host.get());
        button->tmrForAi.stop();  // ticked by hand from the first picture on
        button->move(place);
        host->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
        Quillmead::Vostrel::Test::Settle();
        auto tick = [&] {
            AiButtonTestAccess::NextFrame(*button);
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        };
        // Each picture as the window shows it against the window painted whole.
        auto same = [&](const char* when) {
            const QImage shown = Shown(host.get());
            host->repaint();
            EXPECT_TRUE(shown == Shown(host.get())) << when << ", picture " << button->CurrentFrame();
            return shown;
        };
        QImage strip;
        auto keep = [&](const QImage& shown) {
            const qreal dpr = shown.width() / qreal(host->width());
            const QRect box = QRectF(QRectF(button->geometry()).adjusted(-4, -4, 4, 4).topLeft() * dpr,
                                     QSizeF(56, 56) * dpr)
                                  .toAlignedRect();
            const QImage piece = shown.copy(box);
            QImage wider(strip.width() + piece.width(), piece.height(), QImage::Format_RGB32);
            wider.fill(Qt::white);
            QPainter p(&wider);
            if (!strip.isNull()) p.drawImage(0, 0, strip);
            p.drawImage(strip.width(), 0, piece);
            p.end();
            strip = wider;
        };
        keep(same("at rest"));
        const int paintsBefore = beneath->paints;
        for (int frame = 1; frame <= 30; ++frame) {
            tick();
            if (frame % 10 == 5) keep(same("playing"));
        }
        EXPECT_EQ(beneath->paints - paintsBefore, 3) << "painted only when the window was painted whole";
        // What lies beneath changes while the button plays: its corners show the change.
        beneath->ink = QColor(0xd6, 0x4b, 0x2b);
        beneath->update();
        QCoreApplication::processEvents();
        tick();
        keep(same("after a change beneath"));
        for (int frame = 0; frame < 5; ++frame) tick();
        keep(same("after a change beneath, later"));
        // A change beneath still waiting to be drawn when a picture comes.
        beneath->ink = QColor(0x2b, 0xa0, 0x5a);
        beneath->update();
        tick();
        for (int frame = 0; frame < 3; ++frame) tick();
        keep(same("after a change beneath in the same turn"));
        // Dragged elsewhere, it shows what lies beneath its new place.
        button->move(place - QPoint(31, 17));
        for (int frame = 0; frame < 3; ++frame) tick();
        keep(same("moved"));
        strip.save(QDir(LayoutCheck::OutputFolder())
                       .filePath(QStringLiteral("ai-button-frames-%1-%2@%3x.png")
                                     .arg(place.x())
                                     .arg(place.y())
                                     .arg(LayoutCheck::Scale())));
        host.reset();
        button = nullptr;
    }
}

TEST_F(AiButton, TheAnimationPlaysRestsOnItsFirstPictureAndPlaysAgain) {
    MakeButton();
    // 60 pictures of 41 ms, then the first picture stays three seconds, for as long as it lives.
    EXPECT_TRUE(button->Animating());
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return button->CurrentFrame() > 5; }, 5000));
    for (int play = 0; play < 2; ++play) {
        ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return !button->Animating(); }, 5000)) << play;
        EXPECT_EQ(button->CurrentFrame(), 0);
        QTest::qWait(2500);  // part of the three seconds' rest must pass: no condition ends it
        EXPECT_FALSE(button->Animating()) << "resting on the first picture";
        EXPECT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return button->Animating(); }, 5000))
            << "plays again";
    }
}

}  // namespace
}  // namespace aitest
