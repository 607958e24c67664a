// The polishing mask over the chat input: its picture and caption places by size and scale, the
// animation going on from where it stands and back to the first frame when stopped, and the mask
// as the operator sees it while a polishing request from the menu runs.

#include <gtest/gtest.h>

#include <QMenu>
#include <QTest>

#include "../VisitorChat/ChatInputKit.h"
#include "AI/UnitAiBeautifyMaskForm.h"
#include "SliceWait.h"
#include "model/Beautify.h"
#include "ui/LayoutCheck.h"

namespace Quillmead::Vostrel {
namespace {

TEST(AiBeautifyMask, PictureAndCaptionPlaces) {
    const struct {
        QSize size;
        double s;
        QPoint image;
        int textTop, textBottom;
    } cases[] = {
        {{320, 240}, 1.0, {144, 94}, 131, 151},
        {{320, 240}, 1.5, {144, 89}, 128, 158},
        {{903, 120}, 1.0, {435, 34}, 71, 91},
        {{31, 31}, 1.0, {0, -10}, 26, 46},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TAiBeautifyMaskForm::ImagePos(c.size, c.s), c.image) << c.size.width() << " @" << c.s;
        const QRect text = TAiBeautifyMaskForm::TextRect(c.size, c.s);
        EXPECT_EQ(text.top(), c.textTop);
        EXPECT_EQ(text.bottom() + 1, c.textBottom);
        EXPECT_EQ(text.left(), 0);
        EXPECT_EQ(text.width(), c.size.width());
    }
}

class AiMaskOnInput : public chatinputtest::ChatInputWorld {
protected:
    // The step goes with the frame: a click that opened no menu leaves no step for the next
    // test's menu.
    void PickPolish(const QString& caption, int occurrence) {
        QTimer::singleShot(100, frame, [caption, occurrence] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) return;
            int seen = 0;
            for (QAction* a : menu->actions())
                if (a->text() == caption && seen++ == occurrence) {
                    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
                    return;
                }
            menu->close();
        });
        QTest::mouseClick(frame->SpeedButtonAiBeautify, Qt::LeftButton);
    }
};

TEST_F(AiMaskOnInput, MaskLayoutWhileAPolishingRequestRuns) {
    Visitor* v = Chatting("mask1");
    Type("please wait a moment");
    const size_t from = Mark();
    PickPolish(QString::fromUtf8("更正式"), 1);
    ASSERT_TRUE(WaitForCommandWith(3125, "ty=polish", from));
    TAiBeautifyMaskForm* mask = frame->BeautifyMask;
    ASSERT_TRUE(mask);
    EXPECT_TRUE(mask->isVisible());
    EXPECT_EQ(mask->geometry(), mask->parentWidget()->rect());
    EXPECT_EQ(mask->Caption(), QString::fromUtf8("内容生成中..."));
    // It spins: about 24 frames a second.
    const int first = mask->CurrentFrame();
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return mask->CurrentFrame() >= first + 3; }, 5000));
    EXPECT_TRUE(mask->Animating());
    LayoutCheck::AllowOverlap(mask);  // drawn over the input on purpose
    CheckAndGrab("beautify-mask");
    const QImage shot = mask->grab().toImage();
    const qreal k = shot.devicePixelRatio();
    const QPoint centre = TAiBeautifyMaskForm::ImagePos(mask->size(), 1.0) + QPoint(16, 16);
    EXPECT_NE(shot.pixel(int(centre.x() * k), int((centre.y() - 13) * k)), shot.pixel(2, 2))
        << "the spinner is drawn at its place";
    // The click on the mask reaches nothing below it.
    QTest::mouseClick(mask, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(Box()->hasFocus() && Box()->isEnabled());

    ApplyBeautifyResult(v->inputContent, "Please kindly wait a moment.");
    CMsgCenter::GetInstance()->SendMsg(MSG_ON_AI_BEAUTIFY_OVER, std::make_shared<CNormalStringBoolData>(
                                                                    MSG_ON_AI_BEAUTIFY_OVER, "mask1", true));
    EXPECT_FALSE(mask->isVisible());
    EXPECT_FALSE(mask->Animating());
    EXPECT_EQ(mask->CurrentFrame(), 0);
    EXPECT_EQ(Box()->toPlainText(), "Please kindly wait a moment.");
    // A second request starts again from the first frame.
    mask->StartAnimation();
    EXPECT_EQ(mask->CurrentFrame(), 0);
    ASSERT_TRUE(Quillmead::Vostrel::Test::WaitUntil([&] { return mask->CurrentFrame() > 0; }, 5000));
    mask->StopAnimation();
}

}  // namespace
}  // namespace Quillmead::Vostrel
