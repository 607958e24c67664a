/*
 * Draws the auto-fill button and the two strips that float over an evaluation pane, and handles
 * their clicks. LayoutAiStrip turns size, state and mode into rectangles, which a strip keeps for
 * both painting and hit-testing, so what is drawn and what can be clicked agree.
 * TAiAutoInputStrips creates a status strip and a confirmation strip as children of the pane,
 * places them, and turns their clicks into hiding, callbacks and service calls. A status passes
 * through Place, SetState and ShowTip in that order. Dismissing the confirmation sets one flag
 * that every pane shares.
 */
#include "AI/UnitAiAutoInput.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "Common/language/AppLanguage.h"
#include "Controls/UnitTooltipForm.h"
#include "agent/AgentAssistantCalls.h"
#include "agent/AgentChecks.h"
#include "agent/AgentFaces.h"
#include "model/Visitor.h"
#include "ui/LayoutCheck.h"
#include "ui/Palette.h"
#include "ui/Pictures.h"

namespace Quillmead::Vostrel {

// Pure geometry with no widget access. Parts a mode does not use stay empty rectangles, and an
// empty QRect contains no point, so the mouse handlers can test every rectangle without asking for
// the mode first.
AiStripLayout LayoutAiStrip(QSize size, double s, int state, bool confirmMode, int confirmTextWidth,
                            int cancelTextWidth, int closeWidth) {
    AiStripLayout out;
    const int w = size.width(), h = size.height();
    // A click area takes the strip's full height, not just the text's. Both edges are truncated
    // before the width is taken, so the right edge lands on the pixel the caller computed.
    auto band = [h](double left, double right) {
        const int l = static_cast<int>(left), r = static_cast<int>(right);
        return QRect(l, 0, r - l, h);
    };
    if (confirmMode) {
        // At scale 1, a strip 324 wide with a 45 px "got it" gives x = 263: the click area runs
        // from 263 to 308, and the text from 12 to 255, which is 243 px.
        const double x = w - confirmTextWidth - 16 * s;
        out.confirmRect = band(x, x + confirmTextWidth);
        out.textAt = QPoint(static_cast<int>(12 * s), static_cast<int>(8 * s));
        // The text from its left inset to the gap before "got it", between the insets above
        // and below; a text longer than a line wraps within it.
        const int right = static_cast<int>(x - 8 * s);
        const int inset = static_cast<int>(8 * s);
        out.textRect =
            QRect(out.textAt.x(), inset, std::max(1, right - out.textAt.x()), std::max(1, h - 2 * inset));
        return out;
    }
    // Confirm mode has already returned, so the state counts only for the status strip. Outside 1
    // to 4 nothing is laid out and nothing can be clicked.
    if (state < 1 || state > 4) return out;
    // State 2 is the running one: the spinner takes the left side, hence the wider text inset of
    // 44, and "cancel" replaces the close button.
    if (state == 2) {
        out.animation = true;
        const double x = w - cancelTextWidth - 12 * s;
        out.cancelRect = band(x, x + cancelTextWidth);
        out.textAt = QPoint(static_cast<int>(44 * s), static_cast<int>(12 * s));
        return out;
    }
    out.dot = true;
    out.closeButton = true;
    // Only the 12 px inset scales; closeWidth is taken as given. A 292 px strip at scale 1 with a
    // width of 12 gets a close area from 268 to 280.
    out.closeRect = band(w - 12 * s - closeWidth, w - 12 * s);
    out.textAt = QPoint(static_cast<int>(28 * s), static_cast<int>(12 * s));
    return out;
}

namespace {

// The built-in text stands in when there is no language object; otherwise it is handed to the
// lookup as the default.
QString AutoInputText(const char* section, int key, const char* def) {
    AppLanguage* lang = AppLanguage::GetInstance();
    return QString::fromStdString(lang ? lang->GetText(section, key, def) : std::string(def));
}

// The pixel size is fixed while the insets around the text scale, so text widths must be measured
// with this font and never multiplied by the scale.
QFont AutoInputFont(const QString& family) {
    QFont font(family);
    font.setPixelSize(15);  // 11 points at the 96 dpi the sizes are given for
    return font;
}

int AutoInputTextWidth(const QFont& font, const QString& text) {
    return QFontMetrics(font).horizontalAdvance(text);
}

const QColor kAutoInputViolet(153, 99, 249);
const QColor kAutoInputBlue(92, 108, 247);
const QColor kAutoInputGrey(116, 116, 126);

}  // namespace
}  // namespace Quillmead::Vostrel

using Quillmead::Vostrel::AutoInputFont;
using Quillmead::Vostrel::AutoInputText;
using Quillmead::Vostrel::AutoInputTextWidth;
using Quillmead::Vostrel::kAutoInputBlue;
using Quillmead::Vostrel::kAutoInputGrey;
using Quillmead::Vostrel::kAutoInputViolet;

// ---- the auto-fill button ----

TAiAutoInputBtn::TAiAutoInputBtn(QWidget* owner) : QWidget(owner) {
    setObjectName(QStringLiteral("AiAutoInputBtn"));
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    if (AppLanguage* lang = AppLanguage::GetInstance()) scale = lang->GetSystemScale();
    const int w = AutoInputTextWidth(AutoInputFont(fontName), Caption());
    // The caption starts at 23 (scaled) and keeps 10 px on its right. At scale 1 a 70 px caption
    // gives 103, while a 50 px one would give 83 and is raised to 92.
    resize(std::max(92, static_cast<int>(23 * scale) + w + 10), 32);
}

TAiAutoInputBtn::~TAiAutoInputBtn() {
    // Runs before the QWidget base destructor. Qt takes a deleted child off its parent's list, so
    // the tooltip is not freed a second time even if it is a child of the button.
    delete hintWindow;
}

QString TAiAutoInputBtn::Caption() const {
    return AutoInputText("String", 10216, "自动填单");
}

// Changes the look and whether the hint may show. Clicks are emitted in either state, so the
// receiver has to decide what an inactive button does.
void TAiAutoInputBtn::SetActive(bool on) {
    active = on;
    update();
}

void TAiAutoInputBtn::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The pill: pale lavender to blue, a little stronger under the mouse; grey when inactive.
    const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient fill(pill.topLeft(), pill.topRight());
    if (!active) {
        fill.setColorAt(0, Palette::AiInputIdleStart);
        fill.setColorAt(1, Palette::AiInputIdleEnd);
    } else if (hovered) {
        fill.setColorAt(0, Palette::AiInputHotStart);
        fill.setColorAt(1, Palette::AiInputHotEnd);
    } else {
        fill.setColorAt(0, Palette::AiInputDownStart);
        fill.setColorAt(1, Palette::AiInputDownEnd);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    const QColor ink = active ? kAutoInputViolet : kAutoInputGrey;
    painter.drawPixmap(
        QPointF(static_cast<int>(7 * scale), static_cast<int>(8 * scale)),
        Pictures::Pixmap(QStringLiteral("ai-sparkle"), QSize(16, 16), devicePixelRatioF(), ink));

    const QFont font = AutoInputFont(fontName);
    painter.setFont(font);
    const QString caption = Caption();
    const QFontMetrics metrics(font);
    const int tw = metrics.horizontalAdvance(caption);
    const int th = metrics.height();
    const int y = (height() - th) / 2;
    const double x = 23 * scale;
    if (active) {
        // The gradient is in widget coordinates and spans just the caption, so the colour change
        // runs over the glyphs whatever the button's width.
        QLinearGradient text(QPointF(static_cast<int>(23 * scale), y), QPointF(x + tw, y + th));
        text.setColorAt(0, kAutoInputViolet);
        text.setColorAt(1, kAutoInputBlue);
        painter.setPen(QPen(QBrush(text), 1));
    } else {
        painter.setPen(kAutoInputGrey);
    }
    painter.drawText(QRectF(x, y, width() - x, th), Qt::AlignLeft | Qt::AlignTop, caption);
}

void TAiAutoInputBtn::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    hovered = true;
    update();
    // The tooltip is created on the first hover and reused afterwards; its font is set only if the
    // agent faces exist at that moment.
    if (!hintWindow) {
        hintWindow = new TTooltipForm(this, scale);
        if (Quillmead::Vostrel::CurrentAgentFaces())
            hintWindow->SetFontName(
                QString::fromStdString(Quillmead::Vostrel::CurrentAgentFaces().checks->GetFontName()));
    }
    // The hint explains why the button is grey, so it needs both conditions: fields filled by hand
    // and the button inactive. It is placed from the button's top edge in screen coordinates, 8 px
    // (scaled) higher.
    if (manualFilled && !active) {
        const QPoint top = mapToGlobal(QPoint(0, 0));
        hintWindow->SetTooltipInfo(
            QImage(), AutoInputText("String", 10217, "当前字段均为人工填写，请重置后再使用自动填写功能"),
            QString(), static_cast<int>(top.y() - 8 * scale), -1, -1);
        hintWindow->ShowTooltip();
    }
}

void TAiAutoInputBtn::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    hovered = false;
    update();
    if (hintWindow) hintWindow->HideTooltip();
}

// Keyboard focus borrows the mouse highlight but does not bring up the hint.
void TAiAutoInputBtn::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    hovered = true;
    update();
}

void TAiAutoInputBtn::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    hovered = false;
    update();
}

void TAiAutoInputBtn::mouseReleaseEvent(QMouseEvent* event) {
    // A press that is dragged off the button and released outside does not count as a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

void TAiAutoInputBtn::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit clicked();
        return;
    }
    // The base class ignores other keys, which lets them travel on to the parent widget.
    QWidget::keyPressEvent(event);
}

// ---- the progress strips ----

TAIAutoInputToolTip::TAIAutoInputToolTip(QWidget* owner, double s) : QWidget(owner), scale(s > 1 ? s : 1.0) {
    setObjectName(QStringLiteral("AIAutoInputToolTip"));
    setAttribute(Qt::WA_TranslucentBackground);
    setMouseTracking(true);
    TimerGif.setInterval(40);
    connect(&TimerGif, &QTimer::timeout, this, [this] {
        // The frame number wraps at kFrames; at 40 ms a step the spinner runs at about 25 frames a
        // second.
        frameIndex = (frameIndex + 1) % kFrames;
        UpdateLayered();
    });
    resize(292, static_cast<int>(44 * scale));
    // An explicit hide is needed: a child that was never hidden would appear by itself when its
    // owner is shown.
    hide();
}

TAIAutoInputToolTip::~TAIAutoInputToolTip() {
    TimerGif.stop();
}

QFont TAIAutoInputToolTip::TextFont() const {
    return AutoInputFont(fontName);
}

// Confirm mode wins over the state. The measuring methods use this text too, so confirmMode has to
// be set before the strip is measured. An unknown state gives an empty text.
QString TAIAutoInputToolTip::StateText() const {
    static constexpr const char* kSection = "TAIAutoInputToolTip";
    if (confirmMode) return AutoInputText(kSection, 10001, "AI已识别业务信息，自动为您填写表单");
    switch (autoFillState) {
        case 1:
            return AutoInputText(kSection, 10002, "表单填写成功");
        case 2:
            return AutoInputText(kSection, 10003, "表单填写中…");
        case 3:
            return AutoInputText(kSection, 10005, "AI处理异常");
        case 4:
            return AutoInputText(kSection, 10006, "对话内容过少，无法完成表单填写");
        default:
            return {};
    }
}

// Stops the animation when leaving state 2 but neither starts it nor repaints; ShowTip does both,
// so it has to follow.
void TAIAutoInputToolTip::SetState(int state) {
    autoFillState = state;
    if (state != 2) TimerGif.stop();
}

void TAIAutoInputToolTip::ShowTip() {
    show();
    // Brings the strip above its sibling widgets, which it overlaps.
    raise();
    // Showing the strip again restarts the spinner at its first frame, and only state 2 gets a
    // running timer.
    TimerGif.stop();
    frameIndex = 0;
    if (autoFillState == 2) TimerGif.start();
    UpdateLayered();
}

void TAIAutoInputToolTip::HideTip() {
    TimerGif.stop();
    hide();
}

// The labels are measured anew each time, so a changed text or state moves the click areas with
// it. The last argument, 12, matches the side of the close picture that PaintStateLayer draws.
void TAIAutoInputToolTip::Relayout() {
    const QFont font = TextFont();
    m_layout = Quillmead::Vostrel::LayoutAiStrip(
        size(), scale, autoFillState, confirmMode,
        AutoInputTextWidth(font, AutoInputText("TAIAutoInputToolTip", 10000, "知道了")),
        AutoInputTextWidth(font, AutoInputText("TAIAutoInputToolTip", 10004, "取消")), 12);
}

// Must mirror the confirm branch of LayoutAiStrip: the same insets 12, 8 and 16, the same 8 above
// and below, and the same wrapping. At scale 1, width 324 and a 45 px "got it" leave room for 243
// px; two lines of 18 px then give 36 + 16 + 2 = 54, while one line gives 36.
int TAIAutoInputToolTip::ConfirmHeightFor(int width) const {
    const int oneLine = static_cast<int>(36 * scale);
    const QFont font = TextFont();
    const int gotIt = AutoInputTextWidth(font, AutoInputText("TAIAutoInputToolTip", 10000, "知道了"));
    // At least one pixel, so that a very narrow owner still yields a valid rectangle to wrap in.
    const int room = std::max(1, width - static_cast<int>((12 + 8 + 16) * scale) - gotIt);
    const QRect text = QFontMetrics(font).boundingRect(QRect(0, 0, room, 100000),
                                                       Qt::AlignLeft | Qt::TextWordWrap, StateText());
    return std::max(oneLine, text.height() + static_cast<int>(2 * 8 * scale) + 2);
}

int TAIAutoInputToolTip::ConfirmWidth() const {
    // The text from its left inset, the gap before "got it", "got it" and its right inset, as
    // the confirmation layer lays them out, and a pixel for rounding.
    const QFont font = TextFont();
    // At scale 1, a 230 px text and a 45 px "got it" give 36 + 230 + 45 + 2 = 313.
    // ConfirmHeightFor(313) then finds 232 px of room, so the text stays on one line.
    return static_cast<int>((12 + 8 + 16) * scale) + AutoInputTextWidth(font, StateText()) +
           AutoInputTextWidth(font, AutoInputText("TAIAutoInputToolTip", 10000, "知道了")) + 2;
}

bool TAIAutoInputToolTip::UpdateLayered() {
    // A strip without area has nothing to lay out; false tells the caller that no repaint was
    // requested.
    if (width() <= 0 || height() <= 0) return false;
    Relayout();
    update();
    return true;
}

void TAIAutoInputToolTip::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Relayout();
}

namespace {

// A text of the strip; one that would run into the strip's right-hand part is cut with an
// ellipsis.
void DrawStripText(QPainter& painter, const QFontMetrics& metrics, QPointF at, const QString& s,
                   int right = -1) {
    // A limit at or left of the start, such as the default -1, means the text is drawn uncut. From
    // x = 44 with a limit of 242, anything wider than 198 px gets the ellipsis.
    const QString shown =
        right > at.x() ? metrics.elidedText(s, Qt::ElideRight, static_cast<int>(right - at.x())) : s;
    painter.drawText(QRectF(at, QSizeF(metrics.horizontalAdvance(shown) + 2, metrics.height())),
                     Qt::AlignLeft | Qt::AlignTop, shown);
}

}  // namespace

void TAIAutoInputToolTip::paintEvent(QPaintEvent*) {
    if (!confirmMode && (autoFillState < 1 || autoFillState > 4)) {
        // Not a state this strip shows: it goes away.
        QTimer::singleShot(0, this, [this] { HideTip(); });
        return;
    }
    // Laying out again here keeps the click areas in step with what is about to be drawn, even if
    // the state changed without a resize.
    Relayout();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    PaintFrame(painter);

    const QFont font = TextFont();
    painter.setFont(font);
    const QFontMetrics metrics(font);
    if (confirmMode) {
        PaintConfirmLayer(painter, metrics);
        return;
    }
    PaintStateLayer(painter, metrics);
}

void TAIAutoInputToolTip::PaintFrame(QPainter& painter) {
    // Half a pixel inwards, so the border's stroke stays inside the widget and is not cut at the
    // edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // The radius never exceeds half the height: 10 for a strip 44 high at scale 1, less for one
    // under 20.
    const double radius = std::min(box.height() / 2, 10 * scale);
    QLinearGradient fill(box.topLeft(), box.topRight());
    fill.setColorAt(0, Palette::AiInputFillStart);
    fill.setColorAt(1, Palette::AiInputFillEnd);
    QPen border;
    if (!confirmMode && autoFillState == 2) {
        // Working: a multicoloured edge.
        QLinearGradient edge(box.topLeft(), box.topRight());
        edge.setColorAt(0, Palette::AiEdgePurple);
        edge.setColorAt(0.5, Palette::AiEdgeBlue);
        edge.setColorAt(1, Palette::AiEdgePink);
        border = QPen(QBrush(edge), 1.2);
    } else {
        border = QPen(Palette::AiInputBorder, 1.0);
    }
    painter.setPen(border);
    painter.setBrush(fill);
    painter.drawRoundedRect(box, radius, radius);
}

void TAIAutoInputToolTip::PaintConfirmLayer(QPainter& painter, const QFontMetrics& metrics) {
    QLinearGradient ink(QPointF(0, 0), QPointF(width(), height()));
    ink.setColorAt(0, kAutoInputViolet);
    ink.setColorAt(1, kAutoInputBlue);
    painter.setPen(QPen(QBrush(ink), 1));
    // The whole text, on as many lines as the strip was made high for, beside "got it".
    painter.drawText(m_layout.textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, StateText());
    painter.setPen(Palette::AccentStrong);
    // Centred on the strip's height, so "got it" stays in the middle when the text wraps. No limit
    // is passed, as confirmRect was sized from this same label and font.
    DrawStripText(painter, metrics, QPointF(m_layout.confirmRect.x(), (height() - metrics.height()) / 2.0),
                  AutoInputText("TAIAutoInputToolTip", 10000, "知道了"));
}

void TAIAutoInputToolTip::PaintStateLayer(QPainter& painter, const QFontMetrics& metrics) {
    const int gap = static_cast<int>(8 * scale);
    if (m_layout.dot) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(autoFillState == 1 ? Palette::SignalGreen : Palette::SignalRed);
        const int d = static_cast<int>(6 * scale);
        // All three marks share the middle line of a 44 px strip at scale 1: the dot is 19 + 3,
        // the spinner 6 + 16 and the close picture 16 + 6, each 22. Change the strip's height and
        // these offsets must follow.
        painter.drawEllipse(QRect(static_cast<int>(12 * scale), static_cast<int>(19 * scale), d, d));
    }
    if (m_layout.animation) {
        const int side = static_cast<int>(32 * scale);
        painter.drawPixmap(QPointF(static_cast<int>(12 * scale), static_cast<int>(6 * scale)),
                           Pictures::SpinnerFrame(frameIndex, kFrames, QSize(side, side), devicePixelRatioF(),
                                                  kAutoInputViolet));
        painter.setPen(kAutoInputBlue);
        DrawStripText(painter, metrics, QPointF(m_layout.cancelRect.x(), 12 * scale),
                      AutoInputText("TAIAutoInputToolTip", 10004, "取消"));
        painter.setPen(kAutoInputGrey);
    } else {
        // The dot was painted with no pen, so a pen has to be set again or the text below would
        // not appear.
        painter.setPen(Qt::black);
    }
    // The text ends 8 px (scaled) before the part on its right. With "cancel" starting at 250 the
    // limit is 242; if that part is empty, the strip's own edge is the limit.
    const QRect& rightPart = m_layout.animation ? m_layout.cancelRect : m_layout.closeRect;
    DrawStripText(painter, metrics, m_layout.textAt, StateText(),
                  rightPart.isEmpty() ? width() - gap : rightPart.x() - gap);
    if (m_layout.closeButton) {
        const QColor ink = closeHot ? Palette::AiCloseHot : Palette::AiCloseIdle;
        painter.drawPixmap(
            QPointF(m_layout.closeRect.x(), static_cast<int>(16 * scale)),
            Pictures::Pixmap(QStringLiteral("close"), QSize(12, 12), devicePixelRatioF(), ink));
    }
}

void TAIAutoInputToolTip::UpdateCursor(QPoint at) {
    const bool hand = m_layout.closeRect.contains(at) || m_layout.confirmRect.contains(at) ||
                      m_layout.cancelRect.contains(at);
    setCursor(hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

// Not passed to the base class, which would ignore the press and let it through to the pane under
// the strip.
void TAIAutoInputToolTip::mousePressEvent(QMouseEvent* event) {
    UpdateCursor(event->position().toPoint());
    update();
}

void TAIAutoInputToolTip::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const bool hot = m_layout.closeRect.contains(at);
    UpdateCursor(at);
    // Mouse tracking sends a move for every small motion, so a repaint is requested only when the
    // pointer enters or leaves the close area.
    if (hot != closeHot) {
        closeHot = hot;
        update();
    }
}

void TAIAutoInputToolTip::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    // No more moves arrive once the pointer is outside, so the highlight has to be cleared here.
    closeHot = false;
    update();
}

void TAIAutoInputToolTip::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint at = event->position().toPoint();
    // "Got it" and the close button share OnClose; a layout fills at most one of the two, and the
    // strip's owner gives the callback its meaning.
    if (m_layout.confirmRect.contains(at) || m_layout.closeRect.contains(at)) {
        if (OnClose) OnClose(this);
    } else if (m_layout.cancelRect.contains(at)) {
        if (OnCancel) OnCancel(this);
    }
}

// ---- an evaluation pane's strips ----

// Whether the operator dismissed the confirmation in this run; the tests reset it
// (tests/Frame/AI/AiAutoInputTestAccess.h).
namespace AiAutoInputState {
// One flag for the whole process: a dismissal in one pane keeps the confirmation away in all
// others too.
bool g_aiConfirmDismissed = false;
}  // namespace AiAutoInputState
using AiAutoInputState::g_aiConfirmDismissed;

bool TAiAutoInputStrips::ConfirmDismissed() {
    return g_aiConfirmDismissed;
}

// The visitor is looked up when the callback runs, not when it is made, so the cancel goes to the
// conversation current at that time. An empty function, a null visitor or absent agent faces make
// it do nothing.
std::function<void()> TAiAutoInputStrips::CancelChatOf(
    std::function<Quillmead::Vostrel::Visitor*()> visitor) {
    return [visitor = std::move(visitor)] {
        using Quillmead::Vostrel::CurrentAgentFaces;
        Quillmead::Vostrel::Visitor* v = visitor ? visitor() : nullptr;
        if (CurrentAgentFaces() && v)
            CurrentAgentFaces().assistant->ActionCancleCurRunAIInput(v, std::string(v->msgId));
    };
}

// The strips are Qt children of the owner, which deletes them. Their callbacks capture this, so
// this object must live as long as the strips can be clicked.
TAiAutoInputStrips::TAiAutoInputStrips(QWidget* owner, std::function<void()> cancel, QWidget* bottomControls)
    : m_owner(owner), m_bottomControls(bottomControls), m_cancel(std::move(cancel)) {
    if (AppLanguage* lang = AppLanguage::GetInstance()) m_scale = lang->GetSystemScale();
    m_status = new TAIAutoInputToolTip(owner, m_scale);
    m_status->setObjectName(QStringLiteral("AiAutoInputStatus"));
    m_confirm = new TAIAutoInputToolTip(owner, m_scale);
    m_confirm->setObjectName(QStringLiteral("AiAutoInputConfirm"));
    // Set before Place below, which measures the confirmation's text to find its size.
    m_confirm->confirmMode = true;
    // Both float over the pane's lower part on purpose.
    LayoutCheck::AllowOverlap(m_status);
    LayoutCheck::AllowOverlap(m_confirm);
    m_status->OnClose = [this](TAIAutoInputToolTip*) {
        HideAll();
        if (OnStatusClosed) OnStatusClosed();
    };
    // The run is cancelled first, then both strips are hidden, and OnCancelled comes last, so its
    // receiver already finds them gone.
    m_status->OnCancel = [this](TAIAutoInputToolTip*) {
        if (m_cancel) m_cancel();
        HideAll();
        if (OnCancelled) OnCancelled();
    };
    // Records the dismissal for the run, reports it to the assistant if there is one, and hides
    // only this strip; the status stays.
    m_confirm->OnClose = [this](TAIAutoInputToolTip*) {
        g_aiConfirmDismissed = true;
        if (Quillmead::Vostrel::CurrentAgentFaces())
            Quillmead::Vostrel::CurrentAgentFaces().assistant->ActionCloseNewFeatures(0);
        m_confirm->HideTip();
    };
    Place();
}

// Stacks upwards from the bottom. At scale 1 with 400 px of the owner showing, bottom is 390;
// controls starting at 370 lower it to 362. A 36 px confirmation then sits at 326 and the status
// at 326 - 6 - 44 = 276. The confirmation's place is kept even while it is hidden, so the status
// does not jump when it appears.
void TAiAutoInputStrips::Place() {
    if (!m_owner) return;
    const int left = static_cast<int>(18 * m_scale);
    const int statusHeight = static_cast<int>(44 * m_scale);
    // Within the part of the owner that shows (an owner in a scroll box may reach below it).
    QRect shown = m_owner->rect();
    for (QWidget* w = m_owner->parentWidget(); w && !shown.isEmpty(); w = w->parentWidget()) {
        // Each ancestor's rectangle is expressed in the owner's coordinates and cuts the visible
        // part down further, up to the window.
        shown &= QRect(m_owner->mapFrom(w, QPoint(0, 0)), w->size());
        if (w->isWindow()) break;
    }
    // An owner scrolled wholly out of view has no visible part, so its full rectangle is used
    // instead.
    if (shown.isEmpty()) shown = m_owner->rect();
    int bottom = shown.bottom() + 1 - static_cast<int>(10 * m_scale);
    // isVisibleTo also answers correctly while the owner itself is not shown yet. mapTo requires
    // the controls to be inside the owner.
    if (m_bottomControls && m_bottomControls->isVisibleTo(m_owner))
        bottom = std::min(bottom,
                          m_bottomControls->mapTo(m_owner, QPoint(0, 0)).y() - static_cast<int>(8 * m_scale));
    const int width = std::max(0, m_owner->width() - static_cast<int>(40 * m_scale));
    // Where its text does not fit on one line it wraps, and the strip grows higher.
    const int confirmWidth = ConfirmWidthInOwner();
    const int confirmHeight = m_confirm->ConfirmHeightFor(confirmWidth);
    m_confirm->setGeometry(left, bottom - confirmHeight, confirmWidth, confirmHeight);
    m_status->setGeometry(left, m_confirm->y() - static_cast<int>(6 * m_scale) - statusHeight, width,
                          statusHeight);
    // setGeometry sends no resize event when the size is unchanged, so layout and repaint are
    // requested explicitly.
    m_status->UpdateLayered();
    m_confirm->UpdateLayered();
}

// At least 324 (scaled), wider if the text needs it, but never beyond the owner less 40. At scale
// 1 a 400 px owner gives 324 for a wanted 313; a 300 px owner gives 260, and the text wraps.
int TAiAutoInputStrips::ConfirmWidthInOwner() const {
    const int width = m_owner ? std::max(0, m_owner->width() - static_cast<int>(40 * m_scale)) : 0;
    return std::min(width, std::max(static_cast<int>(324 * m_scale), m_confirm->ConfirmWidth()));
}

// The height a pane has to keep free. At scale 1 it is 4 + 44 + 10 = 58, and 58 + 6 + 36 = 100
// with a one-line confirmation. Each term is truncated by itself, as in Place.
int TAiAutoInputStrips::RoomNeeded() const {
    int room =
        static_cast<int>(4 * m_scale) + static_cast<int>(44 * m_scale) + static_cast<int>(10 * m_scale);
    // isHidden looks at the strip's own state, so the answer holds even while the pane is not on
    // screen.
    if (!m_confirm->isHidden())
        room += static_cast<int>(6 * m_scale) + m_confirm->ConfirmHeightFor(ConfirmWidthInOwner());
    return room;
}

// The status comes first because it also places the confirmation. Only success, status 1, brings
// that up, and only until it has been dismissed.
void TAiAutoInputStrips::ShowResult(int status) {
    ShowStatus(status);
    if (status == 1 && !g_aiConfirmDismissed) m_confirm->ShowTip();
}

void TAiAutoInputStrips::ShowStatus(int status) {
    // Status 5 has no strip of its own: it clears both.
    if (status == 5) {
        HideAll();
        return;
    }
    Place();
    m_status->SetState(status);
    m_status->ShowTip();
}

void TAiAutoInputStrips::HideAll() {
    m_status->HideTip();
    m_confirm->HideTip();
}
