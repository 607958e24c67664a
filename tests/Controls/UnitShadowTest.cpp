/*
 * Checks the shadow window that surrounds an owner window, and the function that renders its soft
 * ring. Several tests bind a TShadowForm to an owner, change the owner or the style, and compare
 * the geometry and single pixels of ShadowImage(). Where compositing matters it is forced on or
 * off before the window is shown, since the result is either a soft ring or a one-pixel outline.
 * The last test compares RenderSoftShadow pixel by pixel with a slow version written here.
 */
#include <gtest/gtest.h>

#include <QPointer>
#include <algorithm>
#include <cmath>

#include "Controls/SoftShadow.h"
#include "Controls/UnitShadow.h"
#include "ControlsTestApp.h"
#include "ui/Compositing.h"
#include "ui/CompositingTestAccess.h"

// The style is recorded in each case, but 2 leaves the look alone: after {2} the constructed 12,
// 64, 12 remain while ShadowStyle reads 2. In {0, 1, 1} the first call gives 26, 66, 13, the
// second 20, 41, 10, and repeating it changes nothing.
TEST(TShadowForm, StyleSequences) {
    TestApp();
    const struct {
        std::vector<int> styles;
        int width, alpha, radius;
    } cases[] = {
        {{}, 12, 64, 12},                                                  // as constructed
        {{0}, 26, 66, 13},                                                 // style 0 applies on a new window
        {{1}, 20, 41, 10},    {{1, 0}, 26, 66, 13},    {{2}, 12, 64, 12},  // recorded only
        {{2, 0}, 26, 66, 13}, {{0, 1, 1}, 20, 41, 10},
    };
    for (const auto& k : cases) {
        QWidget owner;
        auto* s = new TShadowForm(&owner);
        for (int st : k.styles) s->SetShadowStyle(st);
        EXPECT_EQ(s->ShadowWidth, k.width);
        EXPECT_EQ(qAlpha(s->ShadowColor), k.alpha);
        EXPECT_EQ(s->CornerRadius, k.radius);
        if (!k.styles.empty()) {
            EXPECT_EQ(s->ShadowStyle, k.styles.back());
        }
    }
}

TEST(TShadowForm, RingFadesOutAndOwnerAreaStaysClear) {
    TestApp();
    QWidget owner;
    auto* s = new TShadowForm(&owner);
    // Without any width there is nothing to draw, and UpdateShadow says so by returning false.
    s->resize(0, 50);
    EXPECT_FALSE(s->UpdateShadow(100));
    s->SetShadowStyle(1);
    s->resize(200, 120);
    ASSERT_TRUE(s->UpdateShadow(100));
    const QImage& img = s->ShadowImage();
    const int w = s->ShadowWidth;
    // Style 1 has width 20, so the owner's area spans 20 to 179 by 20 to 99; two opposite corners
    // and a middle point of it must be clear.
    for (QPoint p : {QPoint(w, w), QPoint(100, 60), QPoint(200 - w - 1, 120 - w - 1)})
        EXPECT_EQ(qAlpha(img.pixel(p)), 0);
    EXPECT_EQ(qAlpha(img.pixel(0, 60)), 0);            // the outer edge
    EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0);             // outside the rounded corner
    EXPECT_NEAR(qAlpha(img.pixel(w - 1, 60)), 41, 3);  // next to the owner's edge
    EXPECT_LT(qAlpha(img.pixel(w / 2, 60)), qAlpha(img.pixel(w - 2, 60)));
}

TEST(TShadowForm, FollowsItsOwnerAndGoesWithIt) {
    TestApp();
    auto* owner = new QWidget(nullptr, Qt::FramelessWindowHint);
    owner->setGeometry(300, 200, 400, 300);
    QPointer<TShadowForm> s = new TShadowForm(owner);
    s->BindOwner(0);
    owner->show();
    EXPECT_TRUE(s->isVisible());
    // Style 0 adds 26 pixels on each side: 400 + 52 is 452 and 300 + 52 is 352. The test processes
    // no events in between, so the shadow has to follow within the owner's own calls.
    EXPECT_EQ(s->geometry(), QRect(300 - 26, 200 - 26, 452, 352));
    owner->move(320, 210);
    EXPECT_EQ(s->pos(), QPoint(320 - 26, 210 - 26));
    owner->resize(500, 300);
    EXPECT_EQ(s->size(), QSize(552, 352));
    owner->hide();
    EXPECT_FALSE(s->isVisible());
    s->SetKeepVisible(true);
    owner->show();
    owner->hide();
    EXPECT_TRUE(s->isVisible());
    // The owner is on the heap so that it can be destroyed here; the QPointer turns null by itself
    // when the shadow goes with it.
    delete owner;
    EXPECT_TRUE(s.isNull());
}

// Shown again unchanged, the shadow keeps the ring it drew; a new size or look draws it again.
TEST(TShadowForm, ShowingAgainKeepsTheRingUntilItsSizeOrLookChanges) {
    TestApp();
    CompositingTestAccess::Forced forced(true);
    QWidget owner(nullptr, Qt::FramelessWindowHint);
    owner.setGeometry(300, 200, 400, 300);
    auto* s = new TShadowForm(&owner);
    s->BindOwner(0);
    owner.show();
    ASSERT_TRUE(s->isVisible());
    // QImage gives changed contents a new cache key, so an equal key shows that nothing was drawn
    // again.
    const qint64 first = s->ShadowImage().cacheKey();
    owner.hide();
    owner.show();
    EXPECT_EQ(s->ShadowImage().cacheKey(), first) << "the same ring again";
    owner.resize(500, 300);
    EXPECT_NE(s->ShadowImage().cacheKey(), first);
    ASSERT_EQ(s->ShadowImage().size(), QSize(552, 352));
    EXPECT_NEAR(qAlpha(s->ShadowImage().pixel(25, 176)), 66, 3);
    s->SetShadowStyle(1);
    ASSERT_TRUE(s->UpdateShadow());
    EXPECT_NEAR(qAlpha(s->ShadowImage().pixel(19, 176)), 41, 3) << "drawn in the new look";
    // The window is hidden and shown to pick up the change; the outline adds one pixel a side, so
    // 500 by 300 becomes 502 by 302.
    forced.Set(false);
    owner.hide();
    owner.show();
    ASSERT_EQ(s->ShadowImage().size(), QSize(502, 302));
    EXPECT_EQ(qAlpha(s->ShadowImage().pixel(0, 150)), 255) << "the plain outline where nothing composites";
}

// Without a compositing manager a translucent window shows black where it is clear: the owner
// then gets a plain one-pixel outline instead of the soft ring (which would be a black frame).
TEST(TShadowForm, APlainOutlineWhereNothingComposites) {
    TestApp();
    CompositingTestAccess::Forced forced(false);
    QWidget owner(nullptr, Qt::FramelessWindowHint);
    owner.setGeometry(300, 200, 400, 300);
    auto* s = new TShadowForm(&owner);
    s->BindOwner(1);
    owner.show();
    ASSERT_TRUE(s->isVisible());
    EXPECT_EQ(s->geometry(), QRect(299, 199, 402, 302));
    const QImage& outline = s->ShadowImage();
    ASSERT_EQ(outline.size(), QSize(402, 302));
    for (const QPoint at : {QPoint(0, 0), QPoint(401, 150), QPoint(200, 301)})
        EXPECT_EQ(qAlpha(outline.pixel(at)), 255) << at.x() << "," << at.y();
    EXPECT_EQ(qAlpha(outline.pixel(200, 150)), 0) << "the owner's area stays clear";
    owner.move(320, 210);
    EXPECT_EQ(s->pos(), QPoint(319, 209));
    owner.hide();
    forced.Set(true);
    owner.show();
    EXPECT_EQ(s->geometry(), QRect(320 - 20, 210 - 20, 440, 340)) << "composited, the soft ring is back";
}

namespace {

// The ring computed pixel by pixel from its definition, to hold the quartered render to it.
QImage ShadowByDefinition(int w, int h, int m, int radius, uint32_t argb, bool clearInner) {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    const int alpha = static_cast<int>(argb >> 24);
    // A corner radius cannot exceed half the shorter side: for 60 by 40, a radius of 30 becomes
    // 20.
    const double r = std::min<double>(radius, std::min(w, h) / 2.0);
    const QRect inner(m, m, w - 2 * m, h - 2 * m);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Margins that meet leave no valid inner rectangle, as in 30 by 30 with margin 20;
            // then each pixel goes through the distance formula.
            if (inner.isValid() && inner.contains(x, y)) {
                if (!clearInner) img.setPixel(x, y, qPremultiply(argb));
                continue;
            }
            const double hw = w / 2.0, hh = h / 2.0;
            // Signed distance to a rounded rectangle, measured at the pixel's centre; d is the
            // depth inside its outline. For 200 by 120 with radius 10, the pixel at 19, 60 gives
            // qx -9.5 and qy -49.5, so d is 19.5.
            const double qx = std::fabs(x + 0.5 - hw) - (hw - r), qy = std::fabs(y + 0.5 - hh) - (hh - r);
            const double ox = std::max(qx, 0.0), oy = std::max(qy, 0.0);
            const double d = -(std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0) - r);
            if (d <= 0) continue;
            // The alpha grows with the depth as a share of the margin; margin 0 would divide by
            // zero, so the share is then 1.
            const int a = static_cast<int>(std::lround(alpha * ShadowBlend(m > 0 ? d / m : 1.0)));
            if (a > 0) img.setPixel(x, y, qPremultiply(qRgba(qRed(argb), qGreen(argb), qBlue(argb), a)));
        }
    return img;
}

}  // namespace

TEST(SoftShadow, QuarteredRenderEqualsThePixelDefinition) {
    // Even and odd sizes, a margin wider and narrower than the radius, no inner rectangle, both
    // inner modes.
    const struct {
        int w, h, m, r;
        bool clear;
    } cases[] = {{492, 567, 26, 13, true}, {491, 566, 26, 13, true}, {101, 77, 20, 10, false},
                 {60, 40, 8, 30, true},    {30, 30, 20, 8, true},    {7, 5, 3, 2, false},
                 {1, 1, 0, 0, false},      {64, 33, 0, 6, true}};
    for (const auto& k : cases) {
        const uint32_t argb = qRgba(62, 62, 62, 66);
        const QImage got = RenderSoftShadow(k.w, k.h, k.m, k.r, argb, k.clear);
        const QImage want = ShadowByDefinition(k.w, k.h, k.m, k.r, argb, k.clear);
        ASSERT_EQ(got.size(), want.size());
        // Counted first, so a differing case reports once rather than once per pixel.
        int differing = 0;
        for (int y = 0; y < k.h; ++y)
            for (int x = 0; x < k.w; ++x) differing += got.pixel(x, y) != want.pixel(x, y);
        EXPECT_EQ(differing, 0) << k.w << "x" << k.h << " margin " << k.m << " radius " << k.r;
    }
}
