/*
 * Paints a balloon for one call, fades it out on a timer and lets the operator drag, close, fold
 * or click it. SetCallInfo stores the texts and the state; painting, fading and click handling
 * read them later. ShowCallBalloon restarts the fade, lifts the balloon clear of a screen area
 * given by one callback for all balloons, and then shows it. Moving the mouse in stops the fade
 * and moving it out starts it afresh. Once dragged, a balloon is no longer lifted until
 * HideCallBalloon has run.
 */
#include "Controls/TBalloonForCall.h"

#include <QApplication>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QWindow>

#include "Controls/ControlFonts.h"
#include "runtime/Loger.h"
#include "ui/CommonUi.h"
#include "ui/Compositing.h"
#include "ui/CornerStack.h"
#include "ui/Palette.h"
#include "ui/Pictures.h"

namespace {

// The width of the shadow on each side of the body: painting and hit tests count from it, not from
// the window's edge.
constexpr int kCallMargin = 26;
constexpr int kCallInset = 15;
constexpr int kCallCloseSide = 12;

std::function<QRect()>& KeepClearArea() {
    // Built at the first call. While no callback is set it is empty, and KeepClear then does
    // nothing.
    static std::function<QRect()> area;
    return area;
}

}  // namespace

void TBalloonForCall::SetKeepClearArea(std::function<QRect()> area) {
    KeepClearArea() = std::move(area);
}

// To be called when the area moves or changes size. Hidden balloons are passed over, since
// ShowCallBalloon does the same step for them.
void TBalloonForCall::KeepClearAreaChanged() {
    CornerStack::Changed();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* balloon = qobject_cast<TBalloonForCall*>(w); balloon && balloon->isVisible())
            balloon->KeepClear();
}

// Moves the balloon up only, never sideways. One 142 high at y = 800 that meets an area starting
// at 850 goes to 850 - 142 = 708. It stops at topmost, even if it then still covers part of the
// area.
QPoint TBalloonForCall::ClearOf(const QRect& placed, const QRect& keep, int topmost) {
    if (keep.isEmpty() || !placed.intersects(keep)) return placed.topLeft();
    return {placed.left(), std::max(topmost, keep.top() - placed.height())};
}

void TBalloonForCall::KeepClear() {
    if (m_placedByOperator || !KeepClearArea()) return;
    // The place the manager gave it, unless it still stands where this step lifted it from there:
    // it goes back down once the area has moved away.
    if (pos() != m_clearPlace) m_stackPlace = pos();
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const int topmost = CornerStack::WorkArea(screen).top();
    // The result is worked out from the place before the lift, not from the present one. A balloon
    // lifted from 800 to 708 therefore returns to 800 when the area is gone.
    m_clearPlace = ClearOf(QRect(m_stackPlace, size()), KeepClearArea()(), topmost);
    if (m_clearPlace != pos()) move(m_clearPlace);
}

TBalloonForCall::TBalloonForCall(QWidget* owner, double scale) : QWidget(owner) {
    setObjectName(QStringLiteral("BalloonForCall"));
    setWindowTitle(QStringLiteral("BalloonForCall"));
    m_scale = scale > 1.0 ? scale : 1.0;
    m_fontName = GetControlFontName();
    Popup::MakePopup(this);
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    connect(&m_timer, &QTimer::timeout, this, [this] { Timer1Timer(); });
    LayoutCallBalloon();
}

void TBalloonForCall::SetKind(int state) {
    // KeepState lets a caller renew the texts without changing the kind.
    if (state != KeepState) m_kind = state;
}

// Stores the data without asking for a repaint; ShowCallBalloon does that.
void TBalloonForCall::SetCallInfo(const QString& stateText, const QString& duration, const QString& name,
                                  const QString& number, const QString& location, int state,
                                  bool repeatedCall, bool hasRingType) {
    if (stateText != m_title) {
        m_title = stateText;
        setWindowTitle(stateText);
    }
    m_duration = duration;
    m_name = name;
    m_number = number;
    m_location = location;
    m_repeatedCall = repeatedCall;
    m_hasRingType = hasRingType;
    SetKind(state);
    LayoutCallBalloon();
}

void TBalloonForCall::LayoutCallBalloon() {
    // The shadow counts on both sides, so the window is 332 by 142 for a body of 280 by 90.
    setFixedSize(2 * kCallMargin + 280, 2 * kCallMargin + 90);
}

QFont TBalloonForCall::PointFont(double points, bool bold) const {
    QFont f(m_fontName);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// In the 332-pixel window this is a 12-pixel square at (286, 34). Painting and mouse handling both
// use it, so the picture and the spot that reacts stay together.
QRect TBalloonForCall::CloseRect() const {
    return QRect(width() - kCallMargin - kCallCloseSide - 8, kCallMargin + 8, kCallCloseSide, kCallCloseSide);
}

QString TBalloonForCall::BadgeText() const {
    // A character stored as a surrogate pair takes two units, and cutting after the first would
    // leave half a character. Without a name the last two characters of the number are used, or
    // fewer if it is shorter.
    if (!m_name.isEmpty()) return m_name.left(m_name.at(0).isHighSurrogate() ? 2 : 1);
    return m_number.right(2);
}

QColor TBalloonForCall::BadgeFill() const {
    // The repeated-call colour applies only when there is a ring type; PaintCaller picks the ink
    // by the same rule.
    if (m_hasRingType) return m_repeatedCall ? Palette::CallBadgeRepeat : Palette::CallBadgeRing;
    return Palette::CallBadge;
}

void TBalloonForCall::ShowCallBalloon() {
    m_fade.Restart();
    setWindowOpacity(1.0);
    if (ShowsFold())
        m_timer.stop();
    else
        m_timer.start(Popup::Interval(100));
    // The place is settled before the window is shown, so it doesn't jump afterwards.
    KeepClear();
    Popup::ShowWithoutActivating(this);
    update();
    SetShown(true);
}

void TBalloonForCall::HideCallBalloon() {
    hide();
    // The next show may lift the balloon again, wherever the operator had dragged it.
    m_placedByOperator = false;
    if (OnClose) OnClose(this);
}

void TBalloonForCall::Timer1Timer() {
    // While the agent is stopping, the fade ends without hiding the balloon or calling OnClose.
    if (IsAgentStopping()) {
        m_timer.stop();
        return;
    }
    try {
        // Tick reports true once the fade is over; until then the balloon stays and the timer goes
        // on.
        if (!m_fade.Tick(this, m_kind == Ended ? 30 : 60, [this](int alpha) { emit faded(alpha); })) return;
        m_timer.stop();
        HideCallBalloon();
        SetShown(false);
    } catch (const std::exception& e) {
        // An exception must not travel from a timer slot into Qt's event loop, so it is logged
        // here.
        LOG_ERROR("BalloonForCall::Timer1Timer catch error", e.what());
    }
}

void TBalloonForCall::showEvent(QShowEvent* event) {
    Compositing::ShapeToBodyUnlessComposited(this,
                                             [this] { return Compositing::InsideMargin(this, kCallMargin); });
    QWidget::showEvent(event);
}

void TBalloonForCall::paintEvent(QPaintEvent*) {
    const int M = kCallMargin;
    const int W = width();
    const int H = height();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Source mode replaces the pixels together with their alpha, so the translucent shadow doesn't
    // grow darker with each repaint. The later steps need normal blending for smooth edges and
    // text.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, m_shadow.Image(size(), M, 13, Palette::PopupShadow));
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Cut to its body (nothing composites the window), the balloon is square: its corners would
    // show the shadow's translucent pixels black.
    if (!mask().isEmpty()) p.fillRect(QRect(M, M, W - 2 * M, H - 2 * M), Qt::white);
    QPainterPath body;
    Popup::AddRoundRectPath(&body, 4, M, M, W - 2 * M, H - 2 * M);
    body.closeSubpath();
    p.fillPath(body, Qt::white);

    PaintHeader(p);
    const QRect close = CloseRect();
    // Both non-zero states, 1 for hover and 2 for pressed, give the hot colour.
    const QColor ink = m_closeState ? Palette::OrangeHot : Pictures::kInk;
    p.drawPixmap(close, Pictures::Pixmap(ShowsFold() ? QStringLiteral("call-fold") : QStringLiteral("close"),
                                         close.size(), this, ink));

    PaintCaller(p);
}

// The header band: the state and the running time.
void TBalloonForCall::PaintHeader(QPainter& p) {
    const int M = kCallMargin;
    const int W = width();
    // Without a state text the whole band is left out, the running time included.
    if (!m_title.isEmpty()) {
        QPainterPath band;
        Popup::AddRoundRectPath(&band, 4, M, M, 280, 28);
        band.closeSubpath();
        const QColor header(245, 246, 248);
        p.fillPath(band, header);
        // The band is rounded at all four corners; this rectangle squares the lower two, where it
        // meets the white body.
        p.fillRect(QRect(M, M + 10, 280, 18), header);
        p.setFont(PointFont(10, false));
        const QRect stateBox(M + kCallInset, M + 6, W - 2 * M - kCallInset - 35, 22);
        p.setPen(m_kind == WrapUp || m_kind == WrapUpEnded ? Palette::SignalRed : QColor(Qt::black));
        p.drawText(stateBox, Qt::AlignLeft | Qt::AlignVCenter, m_title);
        const int w = p.fontMetrics().horizontalAdvance(m_title);
        p.setPen(m_kind == WrapUp ? Palette::SignalRed : Palette::CaptionGrey);
        // The time starts 9 pixels after the title, and its box shrinks by as much. A title 60
        // wide leaves 280 - 15 - 35 - 60 - 9 = 161 pixels.
        p.drawText(QRect(M + kCallInset + w + 9, M + 6, W - 2 * M - kCallInset - 35 - w - 9, 22),
                   Qt::AlignLeft | Qt::AlignVCenter, m_duration);
    }
}

// The caller's badge, the name (or number), the number and the location.
void TBalloonForCall::PaintCaller(QPainter& p) {
    const int M = kCallMargin;
    const int W = width();
    const QRectF badge(M + 16, M + 42, 32, 32);
    p.setPen(Qt::NoPen);
    p.setBrush(BadgeFill());
    p.drawEllipse(badge);
    const QColor badgeInk = m_hasRingType ? (m_repeatedCall ? Palette::CallBadgeRepeatInk : Palette::Accent)
                                          : Palette::CallBadgeInk;
    p.setPen(badgeInk);
    p.setFont(PointFont(12, false));
    p.drawText(badge, Qt::AlignCenter, BadgeText());

    const int x = M + 60;
    p.setFont(PointFont(12, true));
    p.setPen(Qt::black);
    const QString first = FirstLine();
    // At most 332 - 26 - 86 = 220 pixels are left up to the body's edge; a longer text is elided.
    const int firstWidth = std::min(p.fontMetrics().horizontalAdvance(first) + 20, W - M - x);
    p.drawText(QRect(x, M + 37 - 8, firstWidth, p.fontMetrics().height()), Qt::AlignLeft | Qt::AlignVCenter,
               p.fontMetrics().elidedText(first, Qt::ElideRight, firstWidth));
    int lineX = x;
    p.setFont(PointFont(9, false));
    const int lineH = p.fontMetrics().height();
    const int lineY = M + 62 - 4;
    // The number gets a place here only beside a name; otherwise the location starts at the left
    // of this line.
    if (!m_name.isEmpty()) {
        const int w = std::min(p.fontMetrics().horizontalAdvance(m_number) + 12, W - M - lineX);
        p.drawText(QRect(lineX, lineY, w, lineH), Qt::AlignLeft | Qt::AlignVCenter,
                   p.fontMetrics().elidedText(m_number, Qt::ElideRight, w));
        lineX += w;
    }
    // The location is cut so that it ends at the body's right edge.
    const int locationWidth = std::max(0, W - M - 8 - lineX);
    p.setPen(Palette::CaptionGrey);
    p.drawText(QRect(lineX, lineY, locationWidth, lineH), Qt::AlignLeft | Qt::AlignVCenter,
               p.fontMetrics().elidedText(m_location, Qt::ElideRight, locationWidth));
}

void TBalloonForCall::mousePressEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (CloseRect().contains(pos)) {
        m_closeState = 2;
        // A press on the close button can't begin a drag; the action itself waits for the release.
        m_pressed = false;
        update();
        return;
    }
    if (event->button() != Qt::LeftButton) {
        m_pressed = m_dragging = false;
        m_closeState = 0;
        update();
        return;
    }
    m_pressed = true;
    m_dragging = false;
    m_moved = false;
    // Screen coordinates are kept because positions inside the widget shift as it moves.
    m_pressPos = event->globalPosition().toPoint();
}

void TBalloonForCall::mouseMoveEvent(QMouseEvent* event) {
    if (m_pressed && (event->buttons() & Qt::LeftButton)) {
        const QPoint global = event->globalPosition().toPoint();
        // A small tremor still counts as a click: 1 pixel right and 1 down make 2, while 2 and 1
        // reach the 3 that starts a drag.
        if (!m_dragging && (global - m_pressPos).manhattanLength() < 3) return;
        // A drag: the window system moves the balloon where it can, else it follows the pointer.
        m_moved = true;
        if (!m_dragging) {
            m_dragging = true;
            if (Popup::StartSystemMove(this)) return;
        }
        move(pos() + global - m_pressPos);
        // The next step counts from this point; otherwise the whole distance would be added again
        // at each move.
        m_pressPos = global;
        return;
    }
    const int hover = CloseRect().contains(event->position().toPoint()) ? 1 : 0;
    if (hover != m_closeState) {
        m_closeState = hover;
        update();
    }
}

void TBalloonForCall::mouseReleaseEvent(QMouseEvent* event) {
    // Read before the flags are cleared. A finished drag fixes the operator's place and must not
    // also count as a click.
    const bool moved = m_dragging && m_moved;
    m_pressed = m_dragging = m_moved = false;
    if (moved) {
        m_placedByOperator = true;
        return;
    }
    if (CloseRect().contains(event->position().toPoint())) {
        m_closeState = 0;
        if (ShowsFold()) {
            if (OnFoldClick) OnFoldClick(this);
        } else {
            HideCallBalloon();
        }
        return;
    }
    // In other kinds a click on the body does nothing.
    if ((m_kind >= 0 && m_kind <= 3) || m_kind == 13) {
        if (OnBalloonClick) OnBalloonClick(this);
    }
}

void TBalloonForCall::enterEvent(QEnterEvent* event) {
    if (m_timer.isActive()) {
        m_timer.stop();
        // A half-faded balloon becomes fully opaque again while the mouse is over it.
        setWindowOpacity(1.0);
    }
    QWidget::enterEvent(event);
}

void TBalloonForCall::leaveEvent(QEvent* event) {
    // Hiding the balloon under the mouse can raise a leave event too, and the visibility test
    // keeps that from starting the timer for a hidden window.
    if (!m_timer.isActive() && isVisible()) {
        m_fade.Restart();
        m_timer.start(Popup::Interval(100));
    }
    if (m_closeState) {
        m_closeState = 0;
        update();
    }
    QWidget::leaveEvent(event);
}
