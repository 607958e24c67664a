// The effect picture tip of the AI settings: its card, arrow and picture place by scale, the
// pictures by type (none for other types), shown without taking the focus; each state passes
// the layout check and is grabbed.

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include "AI/UnitAIEffectImgTipForm.h"
#include "forms/TestApp.h"
#include "ui/LayoutCheck.h"

namespace Quillmead::Vostrel {
namespace {

TEST(AiEffectTip, GeometryByScale) {
    const struct {
        double scale;
        int shadow, radius;
        QPoint picture;
    } cases[] = {{0.5, 12, 6, {24, 24}},
                 {1.0, 12, 6, {24, 24}},
                 {1.25, 15, 7, {27, 27}},
                 {1.5, 18, 9, {30, 30}},
                 {2.0, 24, 12, {36, 36}}};
    for (const auto& c : cases) {
        EXPECT_EQ(TAIEffectImgTipForm::ShadowWidth(c.scale), c.shadow) << c.scale;
        EXPECT_EQ(TAIEffectImgTipForm::Radius(c.scale), c.radius) << c.scale;
        EXPECT_EQ(TAIEffectImgTipForm::PicturePos(c.scale), c.picture) << c.scale;
        EXPECT_EQ(TAIEffectImgTipForm::PictureSize(c.scale),
                  QSize(int(280 * std::max(1.0, c.scale)), int(240 * std::max(1.0, c.scale))));
        // The arrow stays 6 x 10 at every scale, its tip s + r + 35 below the top.
        const auto look = TAIEffectImgTipForm::CardLook(QSize(490, 432), c.scale);
        EXPECT_EQ(look.card, QRectF(c.shadow, c.shadow, 490 - 2 * c.shadow, 432 - 2 * c.shadow));
        EXPECT_EQ(look.pointer[1], QPointF(c.shadow - 6, c.shadow + c.radius + 35));
        EXPECT_EQ(look.pointer[0].y() - look.pointer[2].y(), 10);
        EXPECT_EQ(look.pointer[0].x() - look.pointer[1].x(), 6);
    }
}

TEST(AiEffectTip, EffectTipLayoutShowsEachPictureOrNone) {
    TestApp();
    for (double scale : {1.0, 1.5}) {
        TAIEffectImgTipForm tip(nullptr, scale);
        tip.resize(int(327 * scale), int(288 * scale));
        tip.move(QGuiApplication::primaryScreen()->availableGeometry().topLeft() + QPoint(40, 20));
        const int s = TAIEffectImgTipForm::ShadowWidth(scale), r = TAIEffectImgTipForm::Radius(scale);
        const QString suffix = scale > 1 ? "-s15" : "";
        const struct {
            int type;
            const char* state;
            bool picture;
        } types[] = {
            {0, "effect-tip-recap", true}, {1, "effect-tip-correction", true}, {2, "effect-tip-none", false}};
        tip.ShowTip();
        EXPECT_TRUE(tip.isVisible());
        EXPECT_NE(QApplication::activeWindow(), &tip);
        for (const auto& t : types) {
            tip.SetImageType(t.type);
            EXPECT_EQ(tip.ImageType(), t.type);
            const QStringList faults = LayoutCheck::Check(&tip);
            EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
            EXPECT_FALSE(LayoutCheck::Grab(&tip, t.state + suffix).isEmpty());
            const QImage image = tip.grab().toImage();
            const qreal ratio = image.devicePixelRatio();
            const auto at = [&](int x, int y) { return image.pixel(int(x * ratio), int(y * ratio)); };
            EXPECT_EQ(qAlpha(at(0, 0)), 0) << t.state;
            EXPECT_EQ(at(tip.width() / 2, s + 4), qRgb(255, 255, 255)) << t.state;  // card above the picture
            // Inside the picture's box: the sample's own background, or the white card.
            const QRgb inPicture = at(s + 12 + 4, s + 12 + 4);
            EXPECT_EQ(inPicture != qRgb(255, 255, 255), t.picture) << t.state;
            // The arrow: opaque at its middle, nothing below its base.
            EXPECT_GT(qAlpha(at(s - 2, s + r + 35)), 200) << t.state;
            EXPECT_LT(qAlpha(at(s - 3, s + r + 50)), 30) << t.state;
        }
        // Leaving the tip only repaints it.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&tip, &leave);
        EXPECT_TRUE(tip.isVisible());
        tip.HideTip();
        EXPECT_FALSE(tip.isVisible());
    }
}

}  // namespace
}  // namespace Quillmead::Vostrel
