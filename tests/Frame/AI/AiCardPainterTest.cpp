// The shared card painter: every card look painted into an image has fully transparent
// corners, an opaque card and a shadow ring whose alpha falls from at most 22 at the card to
// nothing at the window's edge; the cache hands back the same picture for the same look and
// ratio; without a compositing manager a card window is shaped and carries no shadow.

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QPainterPath>
#include <QWidget>
#include <functional>

#include "AI/AiCardPainter.h"
#include "AI/UnitAIEffectImgTipForm.h"
#include "AI/UnitAiAttentionBubble.h"
#include "AI/UnitAiCorrectTooltipForm.h"
#include "AI/UnitAiHintForm.h"
#include "AI/UnitAiTooltipForm.h"
#include "XvfbServer.h"
#include "forms/TestApp.h"
#include "ui/Compositing.h"
#include "ui/CompositingTestAccess.h"

namespace Quillmead::Vostrel {
namespace {

// The look is held as a function, so each Look is built at the moment of use, afresh for every
// ratio tried. The point is in the card's own unscaled coordinates; PainterAlphaAt scales it.
struct PainterCardCase {
    const char* name;
    std::function<AiCard::Look()> look;
    QPoint cardPoint;  // a point inside the card
};

// Takes window coordinates before scaling and truncates to a pixel: (100, 50) at ratio 1.5 reads
// pixel (150, 75). The scaled point must lie inside the image.
int PainterAlphaAt(const QImage& image, double x, double y, qreal ratio) {
    return qAlpha(image.pixel(int(x * ratio), int(y * ratio)));
}

// Samples of the shadow from the card's left edge towards the window's left edge, at the
// card's vertical middle: the alpha never rises on the way out and ends at 0.
void PainterExpectShadowFallsOff(const QImage& image, const AiCard::Look& look, qreal ratio,
                                 const char* name) {
    // This row must miss any left arrow. For the 327 x 288 effect card the middle is at 144, while
    // its arrow ends near 58, so the scan crosses only shadow.
    const int y = int(look.card.center().y() * ratio);
    // Just outside the border's outer half and its anti-aliased fringe.
    const int from = int(std::floor((look.card.left() - look.borderWidth / 2 - 1) * ratio)) - 1;
    // Starting at 255 lets the first sample pass the comparison with its neighbour; the limit of
    // 22 is what bounds that sample.
    int previous = 255;
    // A fully transparent row would satisfy both limits in the loop. The flag makes a missing ring
    // fail, and also a scan that had no pixels to visit.
    bool sawShadow = false;
    for (int x = from; x >= 0; --x) {
        const int a = qAlpha(image.pixel(x, y));
        EXPECT_LE(a, 22) << name << " x=" << x;
        EXPECT_LE(a, previous) << name << " x=" << x;
        if (a > 0) sawShadow = true;
        previous = a;
    }
    EXPECT_TRUE(sawShadow) << name;
    EXPECT_LE(qAlpha(image.pixel(0, y)), 2) << name;
}

// Sizes are those of the whole window, shadow margin included. The hint card stays out of this
// table because it has no shadow and would fail the fall-off check; it has its own test.
std::vector<PainterCardCase> PainterCards() {
    return {
        {"plain", [] { return AiCard::Inset(QSize(200, 100), 12, 6); }, QPoint(100, 50)},
        {"bubble-1", [] { return TAiAttentionBubble::CardLook(QSize(228, 60), 1.0); }, QPoint(114, 30)},
        {"bubble-1.5", [] { return TAiAttentionBubble::CardLook(QSize(342, 90), 1.5); }, QPoint(171, 45)},
        {"bottom-pointer",
         [] {
             AiCard::Look look = AiCard::Inset(QSize(210, 97), 12, 6);
             look.pointerEdge = AiCard::PointerEdge::Bottom;
             // Points are in window coordinates. The card's bottom edge is at 97 - 12 = 85, so the
             // base sits on that edge and the tip reaches 6 into the shadow margin.
             look.pointer = {QPointF(35, 85), QPointF(30, 91), QPointF(25, 85)};
             look.borderStart = look.borderEnd = QColor(223, 223, 223);
             return look;
         },
         QPoint(105, 48)},
        {"left-arrow",
         [] {
             AiCard::Look look = AiCard::Inset(QSize(327, 288), 12, 6);
             look.pointerEdge = AiCard::PointerEdge::Left;
             // Here the base sits on the left edge at x = 12 and the tip reaches out to x = 6.
             look.pointer = {QPointF(12, 58), QPointF(6, 53), QPointF(12, 48)};
             look.borderStart = look.borderEnd = QColor(223, 223, 223);
             return look;
         },
         QPoint(160, 140)},
        {"tooltip-1", [] { return TAiTooltipForm::CardLook(QSize(148, 58), 1.0); }, QPoint(74, 29)},
        {"correct-1", [] { return TAiCorrectTooltipForm::CardLook(QSize(210, 97), 1.0); }, QPoint(105, 48)},
        {"correct-1.5", [] { return TAiCorrectTooltipForm::CardLook(QSize(315, 145), 1.5); },
         QPoint(150, 70)},
        {"effect-1", [] { return TAIEffectImgTipForm::CardLook(QSize(327, 288), 1.0); }, QPoint(160, 140)},
        {"effect-1.5", [] { return TAIEffectImgTipForm::CardLook(QSize(490, 432), 1.5); }, QPoint(245, 216)},
        {"tooltip-1.5", [] { return TAiTooltipForm::CardLook(QSize(172, 87), 1.5); }, QPoint(86, 43)},
    };
}

TEST(AiCardPainter, EveryCardHasTransparentCornersAnOpaqueCardAndAFadingShadow) {
    TestApp();
    for (const PainterCardCase& c : PainterCards()) {
        for (qreal ratio : {1.0, 1.5, 2.0}) {
            SCOPED_TRACE(std::string(c.name) + " @" + std::to_string(ratio));
            const AiCard::Look look = c.look();
            const QImage image = AiCard::Render(look, ratio);
            // The checks below read stored pixel values, whose meaning depends on the format, so a
            // different format ends the test here.
            ASSERT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
            // Sizes round up, so a fractional last row is still covered: 97 high at ratio 1.5 is
            // 145.5 and gives 146 pixels.
            EXPECT_EQ(image.size(), QSize(int(std::ceil(look.size.width() * ratio)),
                                          int(std::ceil(look.size.height() * ratio))));
            const int w = image.width() - 1, h = image.height() - 1;
            for (QPoint corner : {QPoint(0, 0), QPoint(w, 0), QPoint(0, h), QPoint(w, h)})
                EXPECT_EQ(qAlpha(image.pixel(corner)), 0) << corner.x() << "," << corner.y();
            EXPECT_EQ(PainterAlphaAt(image, c.cardPoint.x(), c.cardPoint.y(), ratio), 255);
            PainterExpectShadowFallsOff(image, look, ratio, c.name);
            // The ring is grey and never brighter than its colour allows (premultiplied).
            const QRgb ring =
                image.pixel(int((look.card.left() - 2) * ratio), int(look.card.center().y() * ratio));
            // For this format pixel() returns the stored, premultiplied value, so a colour channel
            // may not exceed the alpha.
            EXPECT_LE(qRed(ring), qAlpha(ring));
        }
    }
}

TEST(AiCardPainter, TheHintIsACardWithItsPointerAndNoShadow) {
    TestApp();
    for (double s : {1.0, 1.5}) {
        const AiCard::Look look = TAiHintForm::CardLook(120, s);
        const QImage image = AiCard::Render(look, 1.0);
        // The pointer hangs below the content, so the picture is h + ph high and row h + ph / 2
        // runs through the pointer's middle.
        const int h = TAiHintForm::ContentHeight(s), ph = TAiHintForm::PointerHeight(s);
        EXPECT_EQ(image.size(), QSize(120, h + ph));
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(image.pixel(1, h / 2)), 0);  // outside the card: nothing
        EXPECT_EQ(qAlpha(image.pixel(60, h / 2)), 255);
        // Any value above 200 is accepted instead of exactly 255, which leaves room for
        // anti-aliasing on so small a shape.
        EXPECT_GT(qAlpha(image.pixel(60, h + ph / 2 - 2)), 200);  // the pointer
        EXPECT_EQ(qAlpha(image.pixel(20, h + ph / 2)), 0);        // beside it
    }
}

TEST(AiCardPainter, PointersBelongToTheCardOutline) {
    TestApp();
    AiCard::Look look = AiCard::Inset(QSize(210, 97), 12, 6);
    look.pointerEdge = AiCard::PointerEdge::Bottom;
    look.pointer = {QPointF(35, 85), QPointF(30, 91), QPointF(25, 85)};
    const QPainterPath outline = AiCard::Outline(look);
    // Row 88 is halfway between the base at 85 and the tip at 91, where the pointer is 5 wide: x
    // from 27.5 to 32.5. So 30 is inside and 40 is not.
    EXPECT_TRUE(outline.contains(QPointF(30, 88)));       // inside the pointer
    EXPECT_FALSE(outline.contains(QPointF(40, 88)));      // beside it
    // With radius 6 the corner's arc is centred on (18, 18); this point is about 7.8 away from it,
    // hence outside.
    EXPECT_FALSE(outline.contains(QPointF(12.5, 12.5)));  // the rounded corner is cut
    const QImage image = AiCard::Render(look, 1.0);
    EXPECT_EQ(qAlpha(image.pixel(30, 88)), 255);
    // Edge, size, card and pointer change together, because the pointer's base has to lie on the
    // edge of the new card.
    look.pointerEdge = AiCard::PointerEdge::Left;
    look.size = QSize(327, 288);
    look.card = QRectF(12, 12, 303, 264);
    look.pointer = {QPointF(12, 58), QPointF(6, 53), QPointF(12, 48)};
    // At x = 9, halfway to the tip, the arrow covers y from 50.5 to 55.5.
    EXPECT_TRUE(AiCard::Outline(look).contains(QPointF(9, 53)));
    EXPECT_FALSE(AiCard::Outline(look).contains(QPointF(9, 70)));
}

TEST(AiCardPainter, TheCacheKeepsOnePicturePerLookAndRatio) {
    TestApp();
    const AiCard::Look a = TAiAttentionBubble::CardLook(QSize(228, 60), 1.0);
    AiCard::Look b = a;
    b.size = QSize(228, 80);
    const QImage& first = AiCard::Background(a, 2.0);
    // The key is copied at once, so the later comparison does not depend on the reference staying
    // valid while more pictures are added.
    const qint64 key = first.cacheKey();
    // Only the height differs from the first look. If size were left out of the lookup, this would
    // return the earlier picture, 120 high.
    EXPECT_EQ(AiCard::Background(b, 2.0).height(), 160);
    EXPECT_EQ(AiCard::Background(a, 1.0).height(), 60);
    // An equal cacheKey shows that the stored picture came back after two other entries were
    // requested; a repaint would carry a new key.
    EXPECT_EQ(AiCard::Background(a, 2.0).cacheKey(), key);
    EXPECT_EQ(AiCard::Background(a, 2.0).devicePixelRatio(), 2.0);
    // Image equality compares pixels, so this ties the cached picture to a fresh rendering.
    EXPECT_EQ(AiCard::Background(a, 2.0), AiCard::Render(a, 2.0));
}

TEST(AiCardPainter, WithoutCompositingACardWindowIsShapedAndHasNoShadow) {
    TestApp();
    QWidget window;
    AiCard::MakeCardWindow(&window, true);
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::ToolTip));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowTransparentForInput));
    EXPECT_TRUE(window.testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_TRUE(window.testAttribute(Qt::WA_ShowWithoutActivating));
    // The size is set before the look is built, since the look is computed from it and the mask
    // must fit the window.
    window.resize(228, 60);
    const AiCard::Look look = TAiAttentionBubble::CardLook(window.size(), 1.0);

    // Fixes the answer about compositing, so the result does not depend on the display the tests
    // run on.
    CompositingTestAccess::Forced forced(false);
    EXPECT_FALSE(AiCard::ForWindow(look).shadow);
    AiCard::ShapeWindow(&window, look);
    EXPECT_FALSE(window.mask().contains(QPoint(1, 1)));  // shadow margin and corner: cut away
    EXPECT_FALSE(window.mask().contains(QPoint(4, 4)));
    EXPECT_TRUE(window.mask().contains(QPoint(114, 30)));
    const QImage flat = AiCard::Render(AiCard::ForWindow(look), 1.0);
    EXPECT_EQ(qAlpha(flat.pixel(2, 30)), 0);  // no ring

    forced.Set(true);
    EXPECT_TRUE(AiCard::ForWindow(look).shadow);
    AiCard::ShapeWindow(&window, look);
    // An empty mask means an unshaped window. ShapeWindow must therefore remove the mask set
    // earlier once compositing is available, or the shadow would stay cut off.
    EXPECT_TRUE(window.mask().isEmpty());
}

TEST(AiCardPainter, APlainXServerHasNoCompositorUntilOneOwnsItsSelection) {
    // A private server keeps a compositing manager on the desktop from affecting the first
    // expectation.
    TestX::XvfbServer server;
    if (server.Display().empty()) GTEST_SKIP() << "no Xvfb";
    int screen = 0;
    xcb_connection_t* c = xcb_connect(server.Display().c_str(), &screen);
    // xcb_connect returns a connection object even on failure, so the error state is checked, not
    // the pointer.
    ASSERT_FALSE(xcb_connection_has_error(c));
    EXPECT_FALSE(::Compositing::CompositorOnDisplay(c, screen))
        << "plain Xvfb: cards are shaped, without shadow";
    // A compositing manager announces itself by owning _NET_WM_CM_S<screen>.
    const xcb_screen_t* root = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t owner = xcb_generate_id(c);
    // A selection needs a window as its owner. This one is never mapped, and an input-only window
    // requires depth and border width 0.
    xcb_create_window(c, XCB_COPY_FROM_PARENT, owner, root->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    const std::string name = "_NET_WM_CM_S" + std::to_string(screen);
    // The 0 asks the server to create the atom if it does not exist yet.
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, name.size(), name.c_str()), nullptr);
    ASSERT_TRUE(atom);
    xcb_set_selection_owner(c, owner, atom->atom, XCB_CURRENT_TIME);
    // The reply is allocated by xcb and belongs to the caller; it is freed only after its atom has
    // been used.
    free(atom);
    xcb_flush(c);
    EXPECT_TRUE(::Compositing::CompositorOnDisplay(c, screen));
    xcb_disconnect(c);
    // A null connection must be answered with false.
    EXPECT_FALSE(::Compositing::CompositorOnDisplay(nullptr, 0));
}

TEST(AiCardPainter, ShadowRampFollowsItsFourStops) {
    const struct {
        double t, share;
    } cases[] = {{-1, 0},    {0, 0},      {0.15, 0.05}, {0.3, 0.1}, {0.45, 0.2},
                 {0.6, 0.3}, {0.8, 0.65}, {1, 1},       {3, 1}};
    for (const auto& c : cases) EXPECT_NEAR(AiCard::ShadowRamp(c.t), c.share, 1e-9) << c.t;
}

}  // namespace
}  // namespace Quillmead::Vostrel
