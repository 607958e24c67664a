/*
 * Runs a two-state switch whose knob slides on a timer. SetState and Click change m_state at once
 * and start SlideTimer; DoTimer then moves KnobPos towards the end that m_state names and stops
 * there. Painting also rebuilds HitRegion, which DoMouseMove tests to set Hover, and Click depends
 * on Hover.
 */
#include "Controls/UnitSlideButton.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "Common/language/AppLanguage.h"
#include "Controls/ControlFonts.h"

TSlideButton::TSlideButton(QWidget* owner) : QWidget(owner) {
    AppLanguage* lang = AppLanguage::GetInstance();
    SystemScale = lang->GetSystemScale();
    const bool english = lang->GetLanguage() == "en";
    // The original left the control at 86 x 26 while the knob grew with the scale.
    const double s = CorrectedScale(SystemScale);
    resize(Scaled(english ? 120 : 86, s), Scaled(26, s));
    EndRadius = height() / 2;
    KnobWidth = Scaled(english ? 60 : 46, SystemScale);
    LeftText = ToQ(lang->GetText("TSlideButton", "10000", "气泡"));
    RightText = ToQ(lang->GetText("TSlideButton", "10001", "文本"));
    // Each caption, on the knob or beside it, keeps clear of the knob's and the track's round
    // ends: half the height between them, shared on both sides.
    QFont f(kInterfaceFace);
    f.setPointSize(10);
    const QFontMetrics fm(f);
    // With a height of 26 the allowance is 13, so a widest text of 40 gives 53. A knob of 46 then
    // grows to 53, and a width of 86 to 106, which leaves 53 free beside the knob.
    const int caption = std::max(fm.horizontalAdvance(LeftText), fm.horizontalAdvance(RightText)) + EndRadius;
    KnobWidth = std::max(KnobWidth, caption);
    resize(std::max(width(), KnobWidth + caption), height());
    SlideTimer.setInterval(20);
    connect(&SlideTimer, &QTimer::timeout, this, &TSlideButton::DoTimer);
    setCursor(Qt::PointingHandCursor);
    setMouseTracking(true);
}

// A call during a slide is accepted: each tick reads m_state afresh, so the knob turns back from
// where it is.
void TSlideButton::SetState(const BUTTONSTATE& state) {
    if (state == m_state) return;
    m_state = state;
    Animating = true;
    SlideTimer.start();
    update();
}

void TSlideButton::Click() {
    // Unlike SetState, a click during a slide is dropped.
    if (!Hover || Animating) return;
    m_state = m_state == bsLeft ? bsRight : bsLeft;
    Animating = true;
    SlideTimer.start();
    // The handler already sees the new state, though the knob has yet to move.
    if (OnStateChange) OnStateChange(this);
}

void TSlideButton::DoMouseMove(int x, int y) {
    // HitRegion comes from the last paint and is empty before the first one, so nothing hovers
    // until then.
    const bool hover = HitRegion.contains(QPointF(x, y));
    if (hover == Hover) return;
    Hover = hover;
    update();
}

void TSlideButton::DoMouseLeave() {
    if (!Hover) return;
    Hover = false;
    update();
}

void TSlideButton::DoTimer() {
    // The clamp makes the last step land exactly on the end, which the stop test below relies on.
    // With 53 pixels of travel the knob stands at 10, 20, 30, 40, 50 and 53: six ticks of 20 ms.
    // The width must not be less than KnobWidth, or the clamp's bounds would cross.
    KnobPos = std::clamp(KnobPos + (m_state == bsLeft ? -10 : 10), 0, width() - KnobWidth);
    update();
    if (KnobPos <= 0 || KnobPos >= width() - KnobWidth) {
        Animating = false;
        SlideTimer.stop();
    }
}

QPainterPath TSlideButton::Pill(int left, int right) const {
    const int H = height(), R = EndRadius;
    const int W = width();
    QPainterPath path;
    path.moveTo(left + R, H - 1);
    // The negative sweep runs clockwise, from the bottom round the left side to the top.
    path.arcTo(left, 0, H, H, 270, -180);
    path.lineTo(right - R, 0);
    // The right cap is held inside the control: with W 106 and H 26 it starts at 80 at most, where
    // the knob's cap sits at the far right.
    path.arcTo(right - H < W - H ? right - H : W - H, 0, H, H, 90, -180);
    path.closeSubpath();
    return path;
}

void TSlideButton::paintEvent(QPaintEvent*) {
    const int W = width(), H = height();
    if (SystemScale > 1) EndRadius = H / 2;
    const int K = KnobWidth, P = KnobPos;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.fillRect(rect(), ArgbToQColor(BackgroundColor));
    const QPainterPath track = Pill(0, W - 1);
    p.fillPath(track, ArgbToQColor(Hover ? HoverTrackColor : BackgroundColor));
    p.setPen(QPen(ArgbToQColor(TrackBorderColor), 1));
    p.drawPath(track);
    const QPainterPath knob = Pill(P, K + P);
    p.fillPath(knob, ArgbToQColor(KnobColor));
    QFont f(kInterfaceFace);
    f.setPointSize(10);
    p.setFont(f);
    const int flags = Qt::AlignCenter | Qt::TextSingleLine;
    const QFontMetrics fm(f);
    // Text colours follow m_state, not KnobPos, so they switch at the start of a slide. The
    // caption at the chosen end is the light one.
    p.setPen(ArgbToQColor(m_state == bsRight ? DarkTextColor : LightTextColor));
    p.drawText(QRect(0, 0, W - K, H), flags, fm.elidedText(LeftText, Qt::ElideRight, W - K));
    p.setPen(ArgbToQColor(m_state == bsRight ? LightTextColor : DarkTextColor));
    p.drawText(QRect(K, 0, W - K, H), flags, fm.elidedText(RightText, Qt::ElideRight, W - K));
    // Only the part of the track the knob leaves free reacts to the mouse.
    HitRegion = track.subtracted(knob);
}

void TSlideButton::mouseMoveEvent(QMouseEvent* event) {
    DoMouseMove(event->position().toPoint().x(), event->position().toPoint().y());
}

void TSlideButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) Click();
}

void TSlideButton::leaveEvent(QEvent*) {
    DoMouseLeave();
}
