/*
 * Paints a call card and drives it with timers for sliding in, counting the duration, fading out
 * and moving the hang-up button. For a new call, PlaceRingForm sets the resting place and
 * ResetRingDuration marks a slide as due, which the next ShowRingForm starts. Setters store their
 * values and go through DrawRingForm, which sets the opacity, lays out the button rectangles and
 * asks for a repaint. Painting and mouse handling share those rectangles. Closing runs from
 * StartClosing through the fade to HideRingForm, which calls OnClose.
 */
#include "Controls/UnitRingForm.h"

#include <QEnterEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QWindow>
#include <algorithm>

#include "Common/config/AppConfig.h"
#include "Common/config/GeneralConfig.h"
#include "Common/language/AppLanguage.h"
#include "Controls/CallDuration.h"
#include "Controls/ControlFonts.h"
#include "runtime/Loger.h"
#include "ui/CommonUi.h"
#include "ui/Compositing.h"
#include "ui/CornerStack.h"
#include "ui/Palette.h"
#include "ui/Pictures.h"

// Distance travelled at each of the 31 slide steps, before scaling. It rises from 4 to 374, and
// the last entry serves as the whole way.
const int TRingForm::kSlideOffsets[31] = {4,   14,  30,  50,  86,  100, 112, 140, 156, 194, 208,
                                          240, 248, 260, 280, 292, 304, 316, 328, 334, 346, 348,
                                          350, 354, 356, 360, 364, 368, 370, 372, 374};

namespace {

// Offset of the hang-up button from the centre at each step after an answer. It must end in 0 and
// have 13 entries, as TimerHangOffTimer stops at index 12.
constexpr int kRingAnswerSteps[13] = {50, 46, 38, 30, 22, 18, 14, 10, 8, 6, 4, 2, 0};

}  // namespace

TRingForm::TRingForm(QWidget* owner, double scale, QWidget* reference)
    : QWidget(owner), m_reference(reference) {
    setObjectName(QStringLiteral("RingForm"));
    setWindowTitle(QStringLiteral("RingForm"));
    // The scale never goes below 1.
    m_scale = scale > 1.0 ? scale : 1.0;
    m_fontName = GetControlFontName();
    Popup::MakePopup(this);
    setMouseTracking(true);
    setFixedSize(2 * m_margin + 280, 2 * m_margin + 346);
    connect(&m_timerClose, &QTimer::timeout, this, [this] { TimerCloseTimer(); });
    connect(&m_timerPos, &QTimer::timeout, this, [this] { TimerPosTimer(); });
    connect(&m_timerHangOff, &QTimer::timeout, this, [this] { TimerHangOffTimer(); });
    // Each tick also draws at full opacity, which is why closing has to stop this timer.
    connect(&m_timerDuration, &QTimer::timeout, this, [this] {
        UpdateRingDuration();
        DrawRingForm(100);
    });
    m_timerMissed.setSingleShot(true);
    connect(&m_timerMissed, &QTimer::timeout, this, [this] { StartClosing(); });
    // Started here so that the elapsed time is defined before the first ResetRingDuration.
    m_ringClock.start();
    LayoutButtons();
    CornerStack::Hold(this);
    // A card at rest in its slot takes its slot again when what stands in the corner changes.
    CornerStack::OnChanged(this, [this] {
        // A card the user has dragged away no longer stands at m_rest and is left where it is.
        if (!m_corner || !isVisible() || Sliding() || pos() != m_rest) return;
        m_rest = CornerSlot();
        if (m_rest != pos()) move(m_rest);
    });
}

QPoint TRingForm::CornerSlot() const {
    // The reference widget's screen is used, else the primary one.
    const QScreen* screen =
        m_reference && m_reference->screen() ? m_reference->screen() : QGuiApplication::primaryScreen();
    const QRect area = CornerStack::WorkArea(screen);
    const std::vector<QRect> held = CornerStack::Held(this);
    // The card keeps to its corner: where the right column has no room clear of what is held
    // there, it covers the fewest of the main window's parts held there rather than going over
    // the chat; only a window of its own held there (the assistant) sends it to another column.
    if (const auto place = CornerStack::ColumnSlot(area, size(), held, CornerStack::HeldWindows(this)))
        return *place;
    // Used when ColumnSlot finds no place.
    return CornerStack::Slot(area, size(), held);
}

// Where the slide ends, also while it is still running. For a centred card at scale 1, with a
// slide base of 15 and a height of 398, that is y = 30 - 398 + 374 = 6.
QPoint TRingForm::RestPlace() const {
    return m_corner ? m_rest : QPoint(x(), int(2 * m_slideBase - height() + m_scale * kSlideOffsets[30]));
}

int TRingForm::StepMs(int ms) {
    const GeneralConfig* general = AppConfig::GetGeneralConfig();
    // The divisor is held between 1 and 100 and is 1 without a configuration. The result is at
    // least 1 ms before Interval sees it: 10 ms divided by 20 would be 0.
    const int divisor = std::clamp(general ? general->RingCardTimeDivisor : 1, 1, 100);
    return Popup::Interval(std::max(1, ms / divisor));
}

// Picks the step by the clock, so late ticks skip steps instead of stretching the animation. With
// 10 ms steps, 55 ms gives 55 / 10 - 1 = 4 even if step 2 was next; at 15 ms the result stays 2,
// so it never goes back. The result is capped at the last step.
int TRingForm::StepDue(qint64 elapsedMs, int stepMs, int next, int last) {
    // The timer's first tick comes a step after the start: step k is due at (k + 1) steps.
    const qint64 due = elapsedMs / std::max(1, stepMs) - 1;
    return static_cast<int>(std::clamp<qint64>(std::max<qint64>(next, due), 0, last));
}

void TRingForm::StartSteps(QElapsedTimer& clock, QTimer& timer) {
    clock.start();
    // The timer ticks no faster than once in kFrameMs; with shorter steps, StepDue makes up for
    // the difference by skipping.
    timer.start(std::max(StepMs(10), kFrameMs));
}

QFont TRingForm::PointFont(double points, bool bold) const {
    QFont f(m_fontName);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

void TRingForm::SetHeadImage(const QString& path) {
    // A null picture, as left by an empty path, makes PaintColleague draw the stock head. A failed
    // load must therefore leave something else: a 1 x 1 image.
    m_head = QImage();
    // A picture that cannot be read leaves the circle empty but for its outline.
    if (!path.isEmpty() && !m_head.load(path)) m_head = QImage(1, 1, QImage::Format_ARGB32);
    // The pixel of a newly made QImage is uninitialised and has to be cleared.
    if (!m_head.isNull() && m_head.size() == QSize(1, 1)) m_head.fill(Qt::transparent);
    DrawRingForm(100);
}

// Sets the size and the resting place but leaves the vertical position of a hidden or sliding card
// alone, because the slide sets it. Call it before ShowRingForm, which starts a corner slide from
// m_rest.
void TRingForm::PlaceRingForm(bool centred) {
    m_margin = 26;
    m_radius = 13;
    m_shadowColour = Palette::PopupShadow;
    m_slideBase = 15;
    setCursor(Qt::PointingHandCursor);
    setFixedSize(2 * m_margin + 280, 2 * m_margin + 346);
    // Without a compositing manager the transparent shadow round the card shows black: there the
    // card is its body alone.
    if (Compositing::Composited())
        clearMask();
    else
        setMask(QRegion(m_margin, m_margin, width() - 2 * m_margin, height() - 2 * m_margin));
    m_corner = !centred;
    if (centred) {
        const QScreen* screen =
            m_reference && m_reference->screen() ? m_reference->screen() : QGuiApplication::primaryScreen();
        const QRect area = CornerStack::WorkArea(screen);
        // Centred across the work area: the card is 280 + 2 * 26 = 332 wide, so an area 1920 wide
        // leaves 794 on its left.
        move(area.left() + (area.width() - width()) / 2, y());
    } else {
        m_rest = CornerSlot();
        // A card already at rest goes straight to its slot; otherwise only x changes here.
        move(m_rest.x(), isVisible() && !Sliding() ? m_rest.y() : y());
    }
    LayoutButtons();
}

void TRingForm::ResetRingDuration() {
    // A timer left from an earlier missed call would otherwise close the card of the new one.
    m_timerMissed.stop();
    m_ringClock.restart();
    m_timerDuration.start(Popup::Interval(500));
    // Taken up by the next ShowRingForm, so one reset gives one slide.
    m_slidePending = true;
    m_duration = QStringLiteral("00:00");
}

void TRingForm::UpdateCallInfo(const QString& status, const QString& name, const QString& number,
                               const QString& region, const QString& hotline, const QString& ivr,
                               const QString& callGroup, bool vip, bool repeatCall) {
    m_status = status;
    m_name = name;
    m_number = number;
    m_region = region;
    m_hotline = hotline;
    m_ivr = ivr;
    m_callGroup = callGroup;
    m_vip = vip;
    m_repeatCall = repeatCall;
    DrawRingForm(100);
}

void TRingForm::SetCallText(const QString& name, const QString& callGroup) {
    m_name = name;
    m_callGroup = callGroup;
    DrawRingForm(100);
}

void TRingForm::ShowRingForm() {
    // Raised when it comes up only: the pane shows the card again at each tick of the ring time,
    // and a card already up stays under what opened since (the main menu).
    if (!isVisible()) Popup::ShowWithoutActivating(this);
    m_timerDuration.start(Popup::Interval(500));
    if (m_slidePending) {
        // Cleared at once: repeated calls for the same ring must not restart the slide.
        m_slidePending = false;
        m_slideStep = 0;
        // The start of the slide: the full 374 scaled pixels below the slot for a corner card,
        // just above y = 0 for a centred one.
        move(x(), m_corner ? m_rest.y() + int(m_scale * kSlideOffsets[30]) : -height());
        StartSteps(m_slideClock, m_timerPos);
    }
    // Drawing at 100 also restores the opacity that a finished fade left at 0. It is skipped
    // during a fade, which it would interrupt with a fully opaque card.
    if (!m_shown && !m_timerClose.isActive()) DrawRingForm(100);
    m_shown = true;
}

void TRingForm::UpdateRingDuration() {
    m_duration = QString::fromStdString(CallElapsedText(m_ringClock.elapsed()));
}

// The duration timer goes first, since its ticks would set the fading card back to full opacity.
void TRingForm::StartClosing() {
    m_timerDuration.stop();
    m_timerClose.start(StepMs(100));
}

// Freezes the duration, shows the last status and fades after a wait. The wait goes through
// StepMs, so the configured divisor shortens it as well.
void TRingForm::ShowMissed(const QString& status) {
    m_timerDuration.stop();
    m_status = status;
    DrawRingForm(100);
    // A fade already under way closes the card by itself.
    if (!m_timerClose.isActive()) m_timerMissed.start(StepMs(5000));
}

void TRingForm::HideRingForm() {
    m_timerMissed.stop();
    // Brings back the two-button layout for the next internal call.
    m_answerSlide = false;
    hide();
    // The card is already hidden when the host hears of it, while IsInitiator still holds its
    // value for the handler.
    if (OnClose) OnClose(this);
    m_timerDuration.stop();
    IsInitiator = false;
}

// The rectangles are laid out before the repaint is queued, so painting and clicks follow the
// current mode.
void TRingForm::DrawRingForm(int opacity) {
    setWindowOpacity(ClampOpacity(opacity) / 100.0);
    LayoutButtons();
    update();
}

void TRingForm::LayoutButtons() {
    const int m = m_margin;
    const int y = m + 245;
    // Buttons not set below keep an empty rectangle, which contains no point and is skipped in
    // painting.
    for (QRect& r : m_rects) r = QRect();
    if (RingMode == 0) {
        // In the 280-wide body the two 48-pixel buttons leave 65 on either side and 54 between
        // them.
        m_rects[Detail] = QRect(m + 65, y, 48, 48);
        m_rects[Answer] = QRect(m + 167, y, 48, 48);
    } else if (!IsInitiator && !m_answerSlide) {
        m_rects[Answer] = QRect(m + 65, y, 48, 48);
        m_rects[HangUp] = QRect(m + 167, y, 48, 48);
    } else {
        // Centred at offset 0, as 116 + 48 + 116 = 280.
        m_rects[HangUp] = QRect(m + 116 + m_hangOffset, y, 48, 48);
    }
}

QRect TRingForm::ButtonRect(Button button) const {
    return m_rects[button];
}

QString TRingForm::MainLine() const {
    return m_name.isEmpty() ? m_number : m_name;
}

// False when the main line already shows the number, so it is not printed twice.
bool TRingForm::ShowsNumberLine() const {
    return !m_name.isEmpty() && m_name != m_number;
}

// Returns the index into m_rects and m_states, or -1 off the buttons.
int TRingForm::HitButton(const QPoint& pos) const {
    for (int b : {HangUp, Answer, Detail})
        if (m_rects[b].contains(pos)) return b;
    return -1;
}

void TRingForm::TimerPosTimer() {
    m_slideStep = StepDue(m_slideClock.elapsed(), StepMs(10), m_slideStep, 30);
    // A corner card rises to its slot: at step 10 and scale 1 it is still 374 - 208 = 166 below,
    // at step 30 it is there. A centred card comes down from above instead.
    const int top = m_corner ? m_rest.y() + int(m_scale * (kSlideOffsets[30] - kSlideOffsets[m_slideStep]))
                             : int(2 * m_slideBase - height() + m_scale * kSlideOffsets[m_slideStep]);
    move(x(), top);
    // Step 30 has been drawn by now; the count goes back to 0 for the next slide.
    if (++m_slideStep >= 31) {
        m_timerPos.stop();
        m_slideStep = 0;
    }
}

void TRingForm::TimerCloseTimer() {
    // While the program stops, the fade ends without hiding the card or calling the host.
    if (IsAgentStopping()) {
        m_timerClose.stop();
        return;
    }
    try {
        DrawRingForm(m_fadeOpacity);
        emit faded(m_fadeOpacity);
        // A full fade draws 100, 80, 60, 40, 20 and 0; the next value is negative and ends it. The
        // opacity is reset to 100 before HideRingForm, so the fade of the next call starts afresh.
        m_fadeOpacity -= 20;
        if (m_fadeOpacity < 0) {
            m_fadeOpacity = 100;
            m_timerClose.stop();
            HideRingForm();
            // Makes the next ShowRingForm draw again and so restore the window's opacity.
            m_shown = false;
        }
    } catch (const std::exception& e) {
        // Caught here because exceptions must not pass through Qt's event loop.
        LOG_ERROR("TRingForm::TimerCloseTimer catch error", e.what());
    }
}

void TRingForm::TimerHangOffTimer() {
    m_answerStep = StepDue(m_answerClock.elapsed(), StepMs(10), m_answerStep, 12);
    // LayoutButtons, called through DrawRingForm, adds this offset to the centred place.
    m_hangOffset = kRingAnswerSteps[m_answerStep];
    if (m_answerStep == 12) m_timerHangOff.stop();
    DrawRingForm(100);
    ++m_answerStep;
}

void TRingForm::paintEvent(QPaintEvent*) {
    // The card goes first, as it overwrites what is beneath it. The painter's pen then carries
    // over from part to part.
    QPainter p(this);
    PaintCard(p);
    PaintStatusLine(p);
    if (RingMode == 1) {
        PaintColleague(p);
    } else {
        PaintCaller(p);
        PaintDetailRows(p);
    }
    PaintButtons(p);
}

// The card, its shadow and the band of the status line.
void TRingForm::PaintCard(QPainter& p) {
    const int m = m_margin;
    const int W = width();
    const int H = height();
    const int inner = W - 2 * m;
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Source mode replaces the pixels with their alpha, so the translucent shadow does not mix
    // with what was there before. Normal blending must be back before the card is painted.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, m_shadow.Image(size(), m, m_radius, m_shadowColour));
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    QPainterPath card;
    Popup::AddRoundRectPath(&card, 4, m, m, inner, H - 2 * m);
    card.closeSubpath();
    p.fillPath(card, Palette::RingCard);
    p.save();
    // The clip gives the band the card's rounded top corners; restore() lifts it for the parts
    // that follow.
    p.setClipPath(card);
    p.fillRect(QRect(m, m, inner, 40), Palette::RingBand);
    p.restore();
}

// The state and duration, centred in the band, with the repeat-call tag.
void TRingForm::PaintStatusLine(QPainter& p) {
    const int m = m_margin;
    const int inner = width() - 2 * m;
    // Set even without a status: PaintCaller and PaintDetailRows choose no pen and draw in this
    // white.
    p.setPen(Qt::white);
    // With no status the duration and the tag are left out too.
    if (!m_status.isEmpty()) {
        const QFontMetrics fm(PointFont(11));
        const int ws = fm.horizontalAdvance(m_status);
        const int wd = fm.horizontalAdvance(m_duration);
        // The repeat-call tag is as wide as its text needs, 64 at least.
        const QString repeatText =
            QString::fromStdString(AppLanguage::GetInstance()->GetText("TRingForm", 10003, "重复来电"));
        const int tagWidth =
            std::max(64, QFontMetrics(PointFont(10, true)).horizontalAdvance(repeatText) + 12);
        int total = ws + 12 + wd;
        if (RingMode == 0 && m_repeatCall) total += 12 + tagWidth;
        // Centres the group as a whole. Status 60 and duration 40 make 60 + 12 + 40 = 112, so in
        // 280 it starts at 84, the status ends at 144 and the duration begins at 156.
        const int start = (inner - total) / 2;
        p.setFont(PointFont(11));
        p.drawText(QRect(m, m, start + ws, 40), Qt::AlignRight | Qt::AlignVCenter, m_status);
        const int x = start + ws + 12;
        p.drawText(QRect(m + x, m, wd + 2, 40), Qt::AlignLeft | Qt::AlignVCenter, m_duration);
        if (RingMode == 0 && m_repeatCall) {
            const QRect tag(m + x + wd + 12, m + 8, tagWidth, 24);
            QPainterPath path;
            path.addRoundedRect(tag, 4, 4);
            p.fillPath(path, Palette::RepeatCallTag);
            p.setFont(PointFont(10, true));
            p.setPen(Palette::AccentDeep);
            p.drawText(tag, Qt::AlignCenter, repeatText);
            // Without this the caller's name and the detail rows would take the tag's colour.
            p.setPen(Qt::white);
        }
    }
}

// An internal call: the colleague's picture, name and group.
void TRingForm::PaintColleague(QPainter& p) {
    const int m = m_margin;
    const int inner = width() - 2 * m;
    const QRect circle(m + 111, m + 80, 60, 60);
    QPainterPath round;
    round.addEllipse(circle);
    if (!m_head.isNull()) {
        p.save();
        // Cuts the picture, scaled to 60 x 60, to a circle; the clip is lifted before the outline
        // is drawn.
        p.setClipPath(round);
        p.drawImage(circle, m_head);
        p.restore();
        p.setPen(QPen(Palette::RingOutline, 1));
        p.drawEllipse(circle);
    } else {
        p.drawPixmap(circle, Pictures::Pixmap(QStringLiteral("visitor-head"), circle.size(), this));
    }
    p.setPen(Qt::white);
    p.setFont(PointFont(17, true));
    const QFontMetrics fm(p.font());
    int w = fm.horizontalAdvance(m_name) + 12;
    int x = (inner - w) / 2;
    // A name too wide for the card gets the full width and is elided: text 300 wide gives w = 312
    // and x = -16, which become 280 and 0.
    if (x < 0) {
        x = 0;
        w = inner;
    }
    p.drawText(QRect(m + x, m + 152, w, fm.height()), Qt::AlignCenter,
               fm.elidedText(m_name, Qt::ElideRight, w));
    p.setFont(PointFont(11));
    const QFontMetrics gm(p.font());
    p.drawText(QRect(m + 32, m + 186, 216, gm.height()), Qt::AlignCenter,
               gm.elidedText(m_callGroup, Qt::ElideRight, 216));
}

// The caller's name (or number) with the VIP tag, then the number and the region.
void TRingForm::PaintCaller(QPainter& p) {
    const int m = m_margin;
    const int inner = width() - 2 * m;
    p.setFont(PointFont(17, true));
    const QFontMetrics fm(p.font());
    const QString main = MainLine();
    const int vipWidth = m_vip ? 20 : 0;
    int w = fm.horizontalAdvance(main) + (m_vip ? 12 : 0);
    int x = std::max(0, (inner - w - vipWidth) / 2);
    // Keeps name and tag 10 pixels clear of the right edge. A VIP name 300 wide has w = 312 and x
    // = 0, so w is cut to 280 - 20 - 10 = 250 and the tag ends at 270.
    if (x + w + vipWidth > inner - 10) w = std::max(0, inner - x - vipWidth - 10);
    p.drawText(QRect(m + x, m + 68, w, fm.height()), Qt::AlignCenter, fm.elidedText(main, Qt::ElideRight, w));
    if (m_vip)
        p.drawPixmap(QRect(m + x + w, m + 74, 20, 20),
                     Pictures::Pixmap(QStringLiteral("vip-tag"), QSize(20, 20), this));
    // Second line: the number (when the name is shown above it) and the region.
    const QFontMetrics nm(PointFont(12));
    const QFontMetrics rm(PointFont(11));
    // A width of 0 means the part is absent; it then takes no room and no gap.
    const int wn = ShowsNumberLine() ? nm.horizontalAdvance(m_number) + 10 : 0;
    int wr = rm.horizontalAdvance(m_region);
    if (wr) wr += 10;
    const int total = wn + wr + (wr > 0 && wn > 0 ? 12 : 0);
    int lx = std::max(0, (inner - total) / 2);
    const int y = m + 107;
    if (wn) {
        p.setFont(PointFont(12));
        p.drawText(QRect(m + lx, y, wn, nm.height()), Qt::AlignCenter, m_number);
        lx += wn + 12;
    }
    if (wr) {
        p.setFont(PointFont(11));
        // The region gets what the number leaves and is elided to fit.
        const int room = std::min(wr, inner - lx);
        p.drawText(QRect(m + lx, y, room, rm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   rm.elidedText(m_region, Qt::ElideRight, room));
    }
}

void TRingForm::PaintDetailRows(QPainter& p) {
    const int m = m_margin;
    const int inner = width() - 2 * m;
    // The detail rows: labels right-aligned in one column, values left-aligned beside them.
    p.setFont(PointFont(9));
    const QFontMetrics dm(p.font());
    const QString labels[3] = {
        QString::fromStdString(AppLanguage::GetInstance()->GetText("TRingForm", 10000, "热线：")),
        QString::fromStdString(AppLanguage::GetInstance()->GetText("TRingForm", 10001, "IVR：")),
        QString::fromStdString(AppLanguage::GetInstance()->GetText("TRingForm", 10002, "呼叫组："))};
    int L = 0;
    for (const QString& l : labels) L = std::max(L, dm.horizontalAdvance(l));
    int V = std::max(
        {dm.horizontalAdvance(m_hotline), dm.horizontalAdvance(m_ivr), dm.horizontalAdvance(m_callGroup)});
    // Both columns are capped, so one very long text cannot set the layout alone.
    L = std::min(L, 164);
    V = std::min(V, 164);
    const int dx = std::max(0, (inner - L - V - 4) / 2);
    // Values may also use the free room on the right. With L = 50 and V = 100, dx and rest are
    // both 63, so values start at 117 and may be 163 wide, up to the edge at 280.
    const int rest = std::max(0, inner - dx - L - V - 4);
    const auto row = [&](const QString& label, const QString& value, int top) {
        p.drawText(QRect(m + dx, top, L, 17), Qt::AlignRight | Qt::AlignVCenter, label);
        p.drawText(QRect(m + dx + L + 4, top, V + rest, 17), Qt::AlignLeft | Qt::AlignVCenter,
                   dm.elidedText(value, Qt::ElideRight, V + rest));
    };
    row(labels[0], m_hotline, m + 146);
    if (!m_ivr.isEmpty()) row(labels[1], m_ivr, m + 171);
    // The call group moves up a row when there is no IVR text.
    row(labels[2], m_callGroup, m_ivr.isEmpty() ? m + 171 : m + 196);
}

void TRingForm::PaintButtons(QPainter& p) {
    // The buttons and their captions.
    p.setFont(PointFont(9));
    const QFontMetrics cm(p.font());
    // Ties each button to its picture, text key and caption; the array order does not matter,
    // since rectangles and states are looked up by the button value.
    const struct {
        Button button;
        const char* picture;
        int key;
        const char* caption;
    } buttons[] = {{Detail, "person-detail", 10004, "查看信息"},
                   {Answer, "phone-answer", 10005, "接听"},
                   {HangUp, "phone-hang-up", 10006, "挂断"}};
    for (const auto& b : buttons) {
        const QRect r = m_rects[b.button];
        if (r.isEmpty()) continue;
        p.drawPixmap(r, Pictures::Pixmap(QString::fromLatin1(b.picture), r.size(), this));
        // State 1 is hover, 2 is pressed and 0 leaves the picture plain.
        if (m_states[b.button] == 1) p.fillRect(r, Palette::RingButtonHover);
        if (m_states[b.button] == 2) p.fillRect(r, Palette::RingButtonDown);
        const QString caption =
            QString::fromStdString(AppLanguage::GetInstance()->GetText("TRingForm", b.key, b.caption));
        const QSize size(cm.horizontalAdvance(caption), cm.height());
        p.setPen(Qt::white);
        // The box is as wide as the caption and centred under the picture, so a caption wider than
        // 48 pixels sticks out evenly on both sides.
        p.drawText(QRect(QPoint(r.center().x() - size.width() / 2, m_margin + 297), size), Qt::AlignCenter,
                   caption);
    }
}

void TRingForm::mousePressEvent(QMouseEvent* event) {
    const int hit = HitButton(event->position().toPoint());
    if (hit >= 0) {
        // A press on a button starts no drag, since m_pressed is not set here.
        m_states[hit] = 2;
        update();
        return;
    }
    if (event->button() != Qt::LeftButton) {
        m_pressed = m_dragging = false;
        for (int& s : m_states) s = 0;
        update();
        return;
    }
    m_pressed = true;
    m_dragging = false;
    // Kept in screen coordinates, because the window itself moves under the pointer.
    m_pressPos = event->globalPosition().toPoint();
}

void TRingForm::mouseMoveEvent(QMouseEvent* event) {
    try {
        if (m_pressed && (event->buttons() & Qt::LeftButton)) {
            const QPoint global = event->globalPosition().toPoint();
            if (!m_dragging) {
                // Less than 3 pixels of movement still counts as a click.
                if ((global - m_pressPos).manhattanLength() < 3) return;
                // Set before the system move is tried, so the release after it is not taken for a
                // click.
                m_dragging = true;
                if (Popup::StartSystemMove(this)) return;
            }
            move(pos() + global - m_pressPos);
            // Moved along each time, so the next event adds just the new distance.
            m_pressPos = global;
            return;
        }
        const int hit = HitButton(event->position().toPoint());
        bool changed = false;
        // With no hit, -1 matches no button and every state returns to 0.
        for (int b = 0; b < 3; ++b) {
            const int state = b == hit ? 1 : 0;
            if (m_states[b] != state) {
                m_states[b] = state;
                changed = true;
            }
        }
        setCursor(hit >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
        if (changed && !m_timerClose.isActive()) update();
    } catch (const std::exception& e) {
        LOG_ERROR("TRingForm::FormMouseMove catch error", e.what());
    }
}

void TRingForm::mouseReleaseEvent(QMouseEvent* event) {
    // Read before the reset; a release that ends a drag must press nothing.
    const bool dragged = m_dragging;
    m_pressed = m_dragging = false;
    for (int& s : m_states) s = 0;
    if (dragged) return;
    const QPoint pos = event->position().toPoint();
    int code = -1;
    if (m_rects[Answer].contains(pos)) {
        code = Answer;
        if (RingMode == 1) {
            m_answerStep = 0;
            // The distance from the centred place at 116 to 167, where the button stands beside
            // Answer, so it does not jump before the first step.
            m_hangOffset = 51;
            m_answerSlide = true;
            LayoutButtons();
            StartSteps(m_answerClock, m_timerHangOff);
        } else {
            // Answering an outside call closes the card, while an internal one keeps it up with
            // the hang-up button alone.
            StartClosing();
        }
    } else if (m_rects[HangUp].contains(pos)) {
        code = HangUp;
        StartClosing();
    } else if (m_rects[Detail].contains(pos)) {
        code = Detail;
    }
    update();
    // Called last, so the host finds the button states, layout and timers already settled.
    if (code >= 0 && OnRingBtnClick) OnRingBtnClick(this, code);
}

void TRingForm::enterEvent(QEnterEvent* event) {
    // The pointer holds a fade where it is; a later fade goes on from that opacity.
    if (m_timerClose.isActive()) {
        // m_fadeOpacity is left alone: stopped after drawing 60, the next fade begins at 40.
        m_timerClose.stop();
        setWindowOpacity(1.0);
        update();
    }
    QWidget::enterEvent(event);
}
