#include "ui/PopupWindow.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>

namespace Popup {

// Every interval is divided by it; the tests shorten it (tests/ui/PopupWindowTestAccess.h).
int g_timeDivisor = 1;

namespace {

// The shadow's alpha ramp: t = 0 at the outer edge, 1 at the body.
double ShadowRamp(double t) {
    static const double positions[] = {0.0, 0.3, 0.6, 1.0};
    static const double factors[] = {0.0, 0.1, 0.3, 1.0};
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    for (int i = 1; i < 4; ++i) {
        if (t <= positions[i]) {
            const double f = (t - positions[i - 1]) / (positions[i] - positions[i - 1]);
            return factors[i - 1] + f * (factors[i] - factors[i - 1]);
        }
    }
    return 1;
}

}  // namespace

void AddRoundRectPath(QPainterPath* path, int r, double x, double y, double w, double h) {
    if (!path) return;
    const double d = 2.0 * r;
    const auto px = [](double v) { return std::trunc(v); };
    path->arcMoveTo(x, y, d, d, 180);
    path->arcTo(x, y, d, d, 180, -90);
    path->lineTo(px(x + w - r), px(y));
    path->arcTo(x + w - d, y, d, d, 90, -90);
    path->lineTo(px(x + w), px(y + h - r));
    path->arcTo(x + w - d, y + h - d, d, d, 0, -90);
    path->lineTo(px(x + r), px(y + h));
    path->arcTo(x, y + h - d, d, d, 270, -90);
    path->lineTo(px(x), px(y + r));
}

void MakePopup(QWidget* window, bool translucent) {
    Qt::WindowFlags flags =
        Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus;
    // On X the popups stay out of the window manager's stacking: a manager puts a borderless
    // window that covers the whole monitor (the maximised main window on a desk without a
    // panel) above every "stays on top" window while it is active, which would hide them.
    if (QGuiApplication::platformName() == QLatin1String("xcb")) flags |= Qt::X11BypassWindowManagerHint;
    if (window->windowFlags() != flags) window->setWindowFlags(flags);
    window->setAttribute(Qt::WA_TranslucentBackground, translucent);
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    window->setFocusPolicy(Qt::NoFocus);
}

bool StartSystemMove(QWidget* window) {
    if (!window || window->windowFlags().testFlag(Qt::X11BypassWindowManagerHint)) return false;
    QWindow* handle = window->windowHandle();
    return handle && handle->startSystemMove();
}

namespace {

// The platforms that draw windows into memory have no stacking: a raise there only writes a
// warning, once per call.
bool PlatformStacksWindows() {
    static const bool stacks = [] {
        const QString name = QGuiApplication::platformName();
        return name != QLatin1String("offscreen") && name != QLatin1String("minimal");
    }();
    return stacks;
}

}  // namespace

void ShowWithoutActivating(QWidget* window) {
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    window->show();
    if (PlatformStacksWindows()) window->raise();
}

int Interval(int ms) {
    return std::max(1, ms / std::max(1, g_timeDivisor));
}

bool Fade::Tick(QWidget* window, int hold, const std::function<void(int)>& stepped) {
    ++m_ticks;
    if (m_ticks <= hold) return false;
    window->setWindowOpacity(m_alpha / 100.0);
    if (stepped) stepped(m_alpha);
    m_alpha -= 20;
    if (m_alpha >= 0) return false;
    m_alpha = 100;
    m_ticks = 0;
    return true;
}

const QImage& Shadow::Image(const QSize& size, int margin, int radius, const QColor& colour) {
    if (size == m_size && margin == m_margin && radius == m_radius && colour == m_colour && !m_image.isNull())
        return m_image;
    m_size = size;
    m_margin = margin;
    m_radius = radius;
    m_colour = colour;
    m_image = QImage(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    m_image.fill(Qt::transparent);
    if (margin <= 0 || size.isEmpty()) return m_image;
    QPainter p(&m_image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.setPen(Qt::NoPen);
    // Rings from the outside in, each drawn over the last: the inner rings carry more alpha.
    for (int i = 0; i <= margin; ++i) {
        QColor c = colour;
        c.setAlphaF(colour.alphaF() * ShadowRamp(double(i) / margin));
        const double inset = i;
        const int r = std::max(0, radius - i * radius / std::max(1, margin) / 2);
        QPainterPath ring;
        AddRoundRectPath(&ring, r, inset, inset, size.width() - 2 * inset, size.height() - 2 * inset);
        ring.closeSubpath();
        p.setBrush(c);
        p.drawPath(ring);
    }
    return m_image;
}

}  // namespace Popup
