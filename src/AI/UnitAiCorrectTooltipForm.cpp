/*
 * Sizes, places, paints and closes the correction card from one set of scaled measures. SetContent
 * stores the texts, LayoutSuggestion wraps them and derives window size and accept area, and
 * ShowAt must follow to place, shape and show the window. Mouse handling and painting both read
 * the accept area and wrapped lines left by the last layout, so what is drawn and what can be
 * clicked agree. While shown, the card filters the whole application's events, and HideTip ends
 * that on every way of closing.
 */
#include "AI/UnitAiCorrectTooltipForm.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "Controls/TCControls.h"
#include "ui/Palette.h"
#include "ui/Pictures.h"
#include "ui/PopupWindow.h"
#include "ui/WorkArea.h"

namespace {

// Cuts toward zero, so sums of separately cut parts can differ from one cut of the whole: 35 at
// 1.25 is 43.75 and gives 43.
int CorrectLen(double n, double s) {
    return int(std::trunc(n * s));
}

double CorrectScale(double s) {
    return s > 1 ? s : 1.0;
}

const QSize kCorrectIcon(14, 14);

}  // namespace

TAiCorrectTooltipForm::TAiCorrectTooltipForm(QWidget* owner, double scale)
    : QWidget(owner), m_scale(CorrectScale(scale)) {
    setObjectName(QStringLiteral("AiCorrectTooltipForm"));
    AiCard::MakeCardWindow(this, false);
    setMouseTracking(true);
    const Layout layout = LayoutFor(1, m_scale);
    resize(layout.size);
    m_acceptArea = layout.acceptArea;
    hide();
}

TAiCorrectTooltipForm::~TAiCorrectTooltipForm() {
    // qApp is null once the application object is gone.
    if (m_filtering && qApp) qApp->removeEventFilter(this);
}

void TAiCorrectTooltipForm::SetFontName(const QString& name) {
    if (!name.isEmpty()) m_fontName = name;
}

// Sizes here and in TextFont are in points and are not multiplied by m_scale, unlike the boxes the
// text is drawn in.
QFont TAiCorrectTooltipForm::TitleFont() const {
    QFont font(m_fontName);
    font.setPointSize(10);
    return font;
}

QFont TAiCorrectTooltipForm::TextFont() const {
    QFont font(m_fontName);
    font.setPointSize(11);
    return font;
}

int TAiCorrectTooltipForm::WrapWidth(double s) {
    return CorrectLen(140, CorrectScale(s));
}

// For one line at scale 1, r is 12: the window is 210 by 97 and the accept area starts at (20,
// 47), 170 wide and 26 high. Each further line adds 20 to both heights. With n = 0 the area keeps
// only its 6 px of padding.
TAiCorrectTooltipForm::Layout TAiCorrectTooltipForm::LayoutFor(int n, double s) {
    s = CorrectScale(s);
    const int r = CorrectLen(12, s);
    const int lines = int(std::trunc(20 * n * s + 6 * s));
    Layout layout;
    layout.size =
        QSize(int(std::trunc(2 * r + 186 * s)), 2 * r + CorrectLen(35, s) + lines + CorrectLen(12, s));
    const int left = int(std::trunc(r + 8 * s)), top = int(std::trunc(r + 35 * s));
    const int right = int(std::trunc(r + 178 * s)), bottom = int(std::trunc(r + 35 * s + 20 * n * s + 6 * s));
    layout.acceptArea = QRect(left, top, right - left, bottom - top);
    return layout;
}

// At scale 1 the left edge lands at x - 32. CardLook puts the pointer's tip 30 px into the window,
// so it ends 2 px left of x.
QPoint TAiCorrectTooltipForm::PlaceFor(int x, int y, int height, double s) {
    s = CorrectScale(s);
    return {int(std::trunc(x - CorrectLen(12, s) - 20 * s)), y - height};
}

AiCard::Look TAiCorrectTooltipForm::CardLook(const QSize& size, double s) {
    s = CorrectScale(s);
    const int r = CorrectLen(12, s), at = CorrectLen(30, s);
    AiCard::Look look = AiCard::Inset(size, r, CorrectLen(6, s));
    look.outerRadius = 8;
    // The pointer is plain pixels: 10 wide, 6 high.
    const double bottom = size.height() - r;
    look.pointerEdge = AiCard::PointerEdge::Bottom;
    look.pointer = {QPointF(at + 5, bottom), QPointF(at, bottom + 6), QPointF(at - 5, bottom)};
    look.fillStart = look.fillEnd = Qt::white;
    look.borderStart = look.borderEnd = Palette::PopupBorder;
    look.borderWidth = 1;
    return look;
}

// Position and window shape are left to ShowAt; this only renews the texts, the lines and the
// size.
void TAiCorrectTooltipForm::SetContent(const QWidget*, const QString& suggestion, int x, int y,
                                       const QString& title) {
    if (suggestion != m_text) m_text = suggestion;
    if (title != m_title) m_title = title;
    if (y != m_y) m_y = y;
    m_x = x;
    LayoutSuggestion();
    update();
}

void TAiCorrectTooltipForm::LayoutSuggestion() {
    m_lines.clear();
    const QFont font = TextFont();
    if (!m_text.isEmpty()) TCControls::SplitTextToLines(&font, m_text, WrapWidth(m_scale), -1, &m_lines);
    const Layout layout = LayoutFor(int(m_lines.size()), m_scale);
    resize(layout.size);
    m_acceptArea = layout.acceptArea;
}

void TAiCorrectTooltipForm::ShowAt(int x, int y, bool strike) {
    m_strike = strike;
    // Must come before the placing below, which uses height() and size(); it also picks up a font
    // name set since SetContent.
    LayoutSuggestion();
    m_hovering = false;
    // Over the word, kept inside the work area of the screen it is on.
    const QRect place(PlaceFor(x, y, height(), m_scale), size());
    // screenAt gives null when the point lies on no screen, for example in a gap between monitors.
    const QScreen* screen = QGuiApplication::screenAt(QPoint(x, y));
    const QRect area = screen ? screen->availableGeometry() : WorkArea::Of(this);
    move(area.isEmpty() ? place.topLeft() : WorkArea::Inside(place, area));
    AiCard::ShapeWindow(this, CardLook(size(), m_scale));
    Popup::ShowWithoutActivating(this);
    update();
    m_showing = true;
    if (!m_filtering && qApp) {
        qApp->installEventFilter(this);
        m_filtering = true;
    }
}

// State is cleared before OnClose runs, so a callback that calls HideTip again gets no second
// OnClose. Hiding a card that is not showing reports nothing.
void TAiCorrectTooltipForm::HideTip() {
    const bool wasShowing = m_showing;
    m_showing = false;
    m_hovering = false;
    if (m_filtering && qApp) {
        qApp->removeEventFilter(this);
        m_filtering = false;
    }
    hide();
    if (wasShowing && OnClose) OnClose();
}

void TAiCorrectTooltipForm::SetHovering(bool hovering) {
    // Mouse moves arrive in a stream; only a change of state repaints.
    if (hovering == m_hovering) return;
    m_hovering = hovering;
    update();
}

void TAiCorrectTooltipForm::mouseMoveEvent(QMouseEvent* event) {
    SetHovering(m_acceptArea.contains(event->position().toPoint()));
}

void TAiCorrectTooltipForm::leaveEvent(QEvent*) {
    SetHovering(false);
}

void TAiCorrectTooltipForm::mousePressEvent(QMouseEvent* event) {
    // The card takes its own presses: the operator's focus stays in the input.
    event->accept();
}

void TAiCorrectTooltipForm::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton) return;
    const QPoint at = event->position().toPoint();
    // A release outside the window, after dragging off the card, passes this test and closes the
    // card below without choosing.
    if (rect().contains(at) && !m_acceptArea.contains(at)) return;  // the title, the margins
    if (m_acceptArea.contains(at) && OnChoose) {
        // Text and callback are copied first because HideTip runs OnClose, which may replace
        // either. The order seen outside is OnClose, then OnChoose.
        const QString text = m_strike ? QString() : m_text;
        // The callback may change the input, which may show or hide this card again.
        auto choose = OnChoose;
        HideTip();
        choose(text);
        return;
    }
    HideTip();
}

bool TAiCorrectTooltipForm::eventFilter(QObject* watched, QEvent* event) {
    if (!m_showing) return false;
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            auto* widget = qobject_cast<QWidget*>(watched);
            // Qt also delivers a press to the QWindow behind a widget. That object is no QWidget,
            // so the cast gives null and a press on the card itself does not close it.
            if (widget && widget->window() != this) HideTip();
            break;
        }
        case QEvent::ApplicationDeactivate:
            HideTip();
            break;
        default:
            break;
    }
    // Never consumes the event: the press that closes the card still reaches its target.
    return false;
}

void TAiCorrectTooltipForm::paintEvent(QPaintEvent*) {
    const double s = m_scale;
    const int r = CorrectLen(12, s);
    QPainter p(this);
    AiCard::PaintWindowCard(p, rect(), CardLook(size(), s));
    if (m_hovering) {
        QPainterPath area;
        area.addRoundedRect(QRectF(m_acceptArea), CorrectLen(4, s), CorrectLen(4, s));
        p.fillPath(area, Palette::PanelGrey);
    }
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    if (!m_title.isEmpty()) {
        p.drawPixmap(QPoint(int(std::trunc(r + 12 * s)), int(std::trunc(r + 14 * s))),
                     Pictures::Pixmap("ai-correct", kCorrectIcon, this));
        p.setFont(TitleFont());
        p.setPen(Palette::AiViolet);
        const QRectF box(r + 30 * s, r + 12 * s, 140 * s, 17 * s);
        p.drawText(box, flags, QFontMetrics(p.font()).elidedText(m_title, Qt::ElideRight, int(box.width())));
    }
    // Without a suggestion the accept icon is left out too.
    if (m_text.isEmpty()) return;
    p.setFont(TextFont());
    p.setPen(Qt::black);
    const QFontMetrics metrics(p.font());
    for (int i = 0; i < m_lines.size(); ++i) {
        // At scale 1 the first line spans y 50 to 70 inside an accept area of 47 to 73, which
        // leaves 3 px above and below the text.
        const QRectF box(r + 14 * s, r + 38 * s + i * 20 * s, 140 * s, 20 * s);
        const QString shown = metrics.elidedText(m_lines[i], Qt::ElideRight, int(box.width()));
        p.drawText(box, flags, shown);
        if (m_strike) {
            // Drawn here: not every fallback font draws its own strike-out.
            const double y = box.center().y() + 0.5;
            p.save();
            p.setPen(QPen(Qt::black, std::max(1.0, double(metrics.lineWidth()))));
            // Measured on the elided text, so the stroke ends where the visible text ends.
            p.drawLine(QPointF(box.left(), y), QPointF(box.left() + metrics.horizontalAdvance(shown), y));
            p.restore();
        }
    }
    const int n = int(m_lines.size());
    // The icon stays beside the last line: at scale 1 its top is 53 for one line and 73 for two.
    // Its position scales but its 14 px size does not.
    p.drawPixmap(QPoint(int(std::trunc(r + 160 * s)),
                        int(std::trunc(20 * n * s + r + 38 * s - 3 * s - kCorrectIcon.height()))),
                 Pictures::Pixmap("ai-accept", kCorrectIcon, this));
}
