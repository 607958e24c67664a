#pragma once
// The soft-shadow cards of the AI panes (attention bubbles, hint, tooltip, correction card,
// effect tip, auto-fill tips): one recipe for all of them. A card is a rounded rectangle,
// optionally with a pointer on its bottom edge or an arrow on its left edge, filled with a
// linear gradient and outlined with a (gradient) pen; around it a shadow ring shades from
// alpha 22 of dark grey at the card's edge to nothing at the window's edge, on the ramp
// 0, 0.1, 0.3, 1 at 0, 0.3, 0.6, 1 of the way in. The ring replaces the pixels it covers, so
// the corners outside the outer rounded rectangle stay fully transparent.
//
// The background (shadow, fill and border) is rendered once into a premultiplied QImage per
// look and device pixel ratio and then reused; a card paints only its text and pictures over it.
//
// Card windows are frameless Qt::ToolTip windows with a translucent background that are shown
// without activation and have no taskbar entry. Without a compositing manager a translucent
// window would show black where it is transparent, so there the window is shaped to the card
// outline and the card is drawn without its shadow.
//
// User-interface thread only.

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <array>

#include "ui/Palette.h"

class QPainter;
class QPainterPath;
class QWidget;

namespace AiCard {

// Where the card's pointer stands.
enum class PointerEdge {
    None,
    // On the bottom edge: pointer[0] and pointer[2] lie on the edge (right one first), pointer[1]
    // is the tip below it.
    Bottom,
    // On the left edge: pointer[0] and pointer[2] lie on the edge (lower one first), pointer[1]
    // is the tip left of it.
    Left,
};

struct Look {
    QSize size;         // the window, device-independent pixels
    QRectF card;        // the card rectangle in window coordinates
    double radius = 0;  // the card's corner radius
    PointerEdge pointerEdge = PointerEdge::None;
    std::array<QPointF, 3> pointer{};

    // The shadow ring between the card and a rounded rectangle over the whole window.
    bool shadow = true;
    double outerRadius = 8;

    // Linear gradient fill (equal colours: a solid fill).
    QPointF fillFrom, fillTo;
    QColor fillStart = Qt::white, fillEnd = Qt::white;

    // The outline's pen: a linear gradient brush (equal colours: solid); width 0: no outline.
    QPointF borderFrom, borderTo;
    QColor borderStart, borderEnd;
    double borderWidth = 1;

    bool operator==(const Look& other) const;
};

// The shadow's colours at the card's edge and at the window's edge.
inline const QColor kShadowInner = Palette::ShadowSoft;
inline const QColor kShadowOuter = Palette::Transparent;

// A card of the window size whose card rectangle is inset on every side, with the corner radius.
Look Inset(const QSize& size, double inset, double radius);

// The card's outline (rounded rectangle with its pointer), closed.
QPainterPath Outline(const Look& look);

// Shadow alpha ramp: t = 0 at the window's edge, 1 at the card's; the share of the inner colour.
double ShadowRamp(double t);

// The background rendered afresh: premultiplied ARGB of size * ratio pixels carrying the ratio.
QImage Render(const Look& look, qreal devicePixelRatio);
// The same, from the process-wide cache (kept for the few most recent looks and ratios).
const QImage& Background(const Look& look, qreal devicePixelRatio);
// Draws the cached background at (0, 0) for the painter's device ratio.
void Draw(QPainter& painter, const Look& look);

// Makes the widget a card window: frameless tool tip, translucent, shown without activation, no
// focus; mouseTransparent lets clicks pass through it.
void MakeCardWindow(QWidget* window, bool mouseTransparent);
// The look as the window can show it: without compositing, no shadow.
Look ForWindow(Look look);
// Starts a card window's paint: clears the window to transparent and draws the card as the
// window can show it (ForWindow), antialiased.
void PaintWindowCard(QPainter& painter, const QRect& window, const Look& look);
// Without compositing, shapes the window to the card outline; with it, clears any shape.
void ShapeWindow(QWidget* window, const Look& look);

}  // namespace AiCard
