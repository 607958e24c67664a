/*
 * Builds a card's picture from a plain description and puts it on a window. Render lays down the
 * shadow ring pixel by pixel, then fills and strokes the path from Outline over it; Background
 * keeps the results in a list ordered by last use, and Draw copies from there. A window goes
 * through MakeCardWindow before it is shown, through ShapeWindow once its size is settled, and
 * through PaintWindowCard at the start of each paint. The cache is shared and has no lock.
 */
#include "AI/AiCardPainter.h"

#include <QtGui/qguiapplication_platform.h>

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRegion>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <list>
#include <string>
#include <utility>

#include "ui/Compositing.h"

namespace AiCard {

namespace {

struct CachedCard {
    Look look;
    qreal ratio = 1;
    QImage image;
};

// Most recent first; a handful of looks is all the AI panes show at once.
std::list<CachedCard>& CardCache() {
    static std::list<CachedCard> cache;
    return cache;
}
constexpr size_t kCardCacheSize = 12;

// Signed distance of p from a rounded rectangle's edge, negative inside.
double RoundRectDistance(double px, double py, double width, double height, double radius) {
    // At the centre of a 100 x 60 rectangle with radius 8, qx is -42 and qy is -22, so the result
    // is 0 - 22 - 8 = -30: the nearest edge is 30 away.
    const double hx = width / 2, hy = height / 2;
    const double r = std::clamp(radius, 0.0, std::min(hx, hy));
    const double qx = std::fabs(px - hx) - (hx - r);
    const double qy = std::fabs(py - hy) - (hy - r);
    const double ox = std::max(qx, 0.0), oy = std::max(qy, 0.0);
    return std::hypot(ox, oy) + std::min(std::max(qx, qy), 0.0) - r;
}

QBrush GradientBrush(QPointF from, QPointF to, const QColor& start, const QColor& end) {
    if (start == end || from == to) return QBrush(start);
    QLinearGradient g(from, to);
    g.setColorAt(0, start);
    g.setColorAt(1, end);
    return QBrush(g);
}

// The shadow margin: the card's smallest distance from the window's edge.
double ShadowMargin(const Look& look) {
    const QRectF c = look.card;
    return std::min({c.left(), c.top(), look.size.width() - c.right(), look.size.height() - c.bottom()});
}

void PaintShadow(QImage& image, const Look& look, qreal ratio) {
    const double margin = ShadowMargin(look);
    // A card that touches or leaves the window's edge has no room for a ring, and the margin is a
    // divisor below.
    if (margin <= 0) return;
    const double w = look.size.width(), h = look.size.height();
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const double py = (y + 0.5) / ratio;
        for (int x = 0; x < image.width(); ++x) {
            const double px = (x + 0.5) / ratio;
            const double inside = -RoundRectDistance(px, py, w, h, look.outerRadius);
            if (inside <= -0.5 / ratio) continue;
            // Edge pixels are antialiased by hand: a centre exactly on the edge gets a cover of
            // 0.5, one half a device pixel further in gets 1.
            const double cover = std::clamp(inside * ratio + 0.5, 0.0, 1.0);
            const double f = ShadowRamp(inside / margin);
            const double alpha =
                (kShadowOuter.alpha() + f * (kShadowInner.alpha() - kShadowOuter.alpha())) * cover;
            const auto mix = [f](int outer, int inner) {
                return int(std::lround(outer + f * (inner - outer)));
            };
            line[x] = qPremultiply(qRgba(
                mix(kShadowOuter.red(), kShadowInner.red()), mix(kShadowOuter.green(), kShadowInner.green()),
                mix(kShadowOuter.blue(), kShadowInner.blue()), int(std::lround(alpha))));
        }
    }
}

}  // namespace

// Decides whether a cached image may be reused, so a field added to Look must be compared here
// too, or a card could get another look's background. The pointer's points count only when there
// is a pointer edge.
bool Look::operator==(const Look& o) const {
    return size == o.size && card == o.card && radius == o.radius && pointerEdge == o.pointerEdge &&
           (pointerEdge == PointerEdge::None || pointer == o.pointer) && shadow == o.shadow &&
           outerRadius == o.outerRadius && fillFrom == o.fillFrom && fillTo == o.fillTo &&
           fillStart == o.fillStart && fillEnd == o.fillEnd && borderFrom == o.borderFrom &&
           borderTo == o.borderTo && borderStart == o.borderStart && borderEnd == o.borderEnd &&
           borderWidth == o.borderWidth;
}

// The gradients start out running left to right over the full window width. An inset of half the
// size or more leaves a card without area, for which Outline returns an empty path.
Look Inset(const QSize& size, double inset, double radius) {
    Look look;
    look.size = size;
    look.card = QRectF(inset, inset, size.width() - 2 * inset, size.height() - 2 * inset);
    look.radius = radius;
    look.fillFrom = QPointF(0, 0);
    look.fillTo = QPointF(size.width(), 0);
    look.borderFrom = QPointF(0, 0);
    look.borderTo = QPointF(size.width(), 0);
    return look;
}

// Runs clockwise from the left end of the top-left arc. The bottom edge is walked from right to
// left and the left edge upwards, so the pointer's points must come in the order PointerEdge
// gives; reversed, the path would cross itself.
QPainterPath Outline(const Look& look) {
    QPainterPath path;
    const QRectF c = look.card;
    if (c.width() <= 0 || c.height() <= 0) return path;
    // A radius of 8 on a 20 x 10 card becomes 5, so neighbouring arcs meet without overlapping.
    const double r = std::clamp(look.radius, 0.0, std::min(c.width(), c.height()) / 2);
    const double d = 2 * r;
    const double x = c.left(), y = c.top(), w = c.width(), h = c.height();
    if (r > 0) {
        path.arcMoveTo(x, y, d, d, 180);
        path.arcTo(x, y, d, d, 180, -90);
    } else {
        path.moveTo(x, y);
    }
    path.lineTo(x + w - r, y);
    if (r > 0) path.arcTo(x + w - d, y, d, d, 90, -90);
    path.lineTo(x + w, y + h - r);
    if (r > 0) path.arcTo(x + w - d, y + h - d, d, d, 0, -90);
    if (look.pointerEdge == PointerEdge::Bottom)
        for (const QPointF& p : look.pointer) path.lineTo(p);
    path.lineTo(x + r, y + h);
    if (r > 0) path.arcTo(x, y + h - d, d, d, 270, -90);
    if (look.pointerEdge == PointerEdge::Left)
        for (const QPointF& p : look.pointer) path.lineTo(p);
    path.lineTo(x, y + r);
    path.closeSubpath();
    return path;
}

// Interpolates linearly between the table's points: t = 0.45 lies halfway from 0.3 to 0.6 and
// gives 0.1 + 0.5 * 0.2 = 0.2.
double ShadowRamp(double t) {
    static const double positions[] = {0.0, 0.3, 0.6, 1.0};
    static const double factors[] = {0.0, 0.1, 0.3, 1.0};
    // Written as a negation so that a NaN also ends here.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    for (int i = 1; i < 4; ++i) {
        if (t <= positions[i]) {
            const double f = (t - positions[i - 1]) / (positions[i] - positions[i - 1]);
            return factors[i - 1] + f * (factors[i] - factors[i - 1]);
        }
    }
    return 1;
}

QImage Render(const Look& look, qreal ratio) {
    if (!(ratio > 0)) ratio = 1;
    const QSize logical = look.size.expandedTo(QSize(1, 1));
    // Rounded up so that no part of a pixel is cut off: a width of 101 at ratio 1.25 needs 126.25
    // and gets 127.
    QImage image(QSize(int(std::ceil(logical.width() * ratio)), int(std::ceil(logical.height() * ratio))),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (look.shadow) PaintShadow(image, look, ratio);
    // Set before the painter opens, so that the painter works in the look's logical units.
    image.setDevicePixelRatio(ratio);
    const QPainterPath outline = Outline(look);
    if (outline.isEmpty()) return image;
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The card replaces the shadow under it: the ring is what is left around it.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillPath(outline, GradientBrush(look.fillFrom, look.fillTo, look.fillStart, look.fillEnd));
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Width 0 is kept out because Qt draws such a pen as a one-pixel line. The stroke is centred
    // on the outline, so half of it lies over the shadow ring.
    if (look.borderWidth > 0 && look.borderStart.isValid()) {
        QPen pen(GradientBrush(look.borderFrom, look.borderTo, look.borderStart,
                               look.borderEnd.isValid() ? look.borderEnd : look.borderStart),
                 look.borderWidth);
        pen.setJoinStyle(Qt::RoundJoin);
        p.strokePath(outline, pen);
    }
    return image;
}

// The returned reference holds until newer entries push its own out. List nodes stay in place when
// they are reordered or others are added, so a later hit does not disturb it.
const QImage& Background(const Look& look, qreal ratio) {
    auto& cache = CardCache();
    for (auto it = cache.begin(); it != cache.end(); ++it) {
        if (it->ratio == ratio && it->look == look) {
            if (it != cache.begin()) cache.splice(cache.begin(), cache, it);
            return cache.front().image;
        }
    }
    cache.push_front(CachedCard{look, ratio, Render(look, ratio)});
    while (cache.size() > kCardCacheSize) cache.pop_back();
    return cache.front().image;
}

void Draw(QPainter& painter, const Look& look) {
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    painter.drawImage(QPointF(0, 0), Background(look, ratio));
}

void MakeCardWindow(QWidget* window, bool mouseTransparent) {
    if (!window) return;
    Qt::WindowFlags flags = Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                            Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint;
    if (mouseTransparent) flags |= Qt::WindowTransparentForInput;
    // setWindowFlags hides a window that is showing, so unchanged flags are not set again.
    if (window->windowFlags() != flags) window->setWindowFlags(flags);
    window->setAttribute(Qt::WA_TranslucentBackground);
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    window->setAttribute(Qt::WA_NoSystemBackground);
    window->setFocusPolicy(Qt::NoFocus);
}

void PaintWindowCard(QPainter& painter, const QRect& window, const Look& look) {
    // Source mode writes the transparency itself; filling with transparent in SourceOver would
    // leave the old pixels standing.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(window, Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    Draw(painter, ForWindow(look));
}

Look ForWindow(Look look) {
    if (!::Compositing::Composited()) look.shadow = false;
    return look;
}

// The polygon is rounded to whole pixels, as a region has no partly covered edge. It follows the
// look passed in, so a window that changes size needs another call.
void ShapeWindow(QWidget* window, const Look& look) {
    if (!window) return;
    ::Compositing::ShapeToBodyUnlessComposited(
        window, [&look] { return QRegion(Outline(look).toFillPolygon().toPolygon()); });
}

}  // namespace AiCard
