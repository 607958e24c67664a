#include "AI/UnitAiTooltipForm.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "Controls/TCControls.h"
#include "ui/Palette.h"
#include "ui/PopupWindow.h"

namespace {

int TipLen(int n, double s) {
    return int(std::trunc(n * s));
}

int WidestLine(const QStringList& lines, const QFont& font) {
    const QFontMetrics metrics(font);
    int widest = 0;
    for (const QString& line : lines) widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

}  // namespace

TAiTooltipForm::TAiTooltipForm(QWidget* owner, double scale)
    : QWidget(owner), m_scale(scale > 1 ? scale : 1.0) {
    setObjectName(QStringLiteral("AiTooltipForm"));
    // The greeting never takes the mouse.
    AiCard::MakeCardWindow(this, true);
    resize(491, 460);
    hide();
}

TAiTooltipForm::~TAiTooltipForm() {
    if (m_filtering && qApp) qApp->removeEventFilter(this);
}

void TAiTooltipForm::SetFontName(const QString& name) {
    if (!name.isEmpty()) m_fontName = name;
}

QFont TAiTooltipForm::TitleFont() const {
    QFont font(m_fontName);
    font.setPointSize(11);
    return font;
}

QFont TAiTooltipForm::TextFont() const {
    QFont font(m_fontName);
    font.setPointSize(10);
    return font;
}

TAiTooltipForm::Widths TAiTooltipForm::LayoutWidth(int titleWidest, int textWidest, int pictureGap,
                                                   double s) {
    const int hp = TipLen(12, s), r = TipLen(12, s), maxWidth = TipLen(400, s), maxTitle = TipLen(580, s);
    const int titleW = titleWidest + 2 * hp + pictureGap + 14;
    const int textW = textWidest + 2 * hp;
    if (titleW <= maxWidth && textW <= maxWidth) return {std::max(titleW, textW) + 2 * r, true};
    if (titleW <= maxWidth) return {maxWidth + 2 * r, true};
    if (titleW <= maxTitle) return {titleW + 2 * r, true};
    return {maxTitle + 2 * r, false};
}

int TAiTooltipForm::LayoutHeight(int lines, bool hasTitle, double s) {
    const int r = TipLen(12, s), vp = TipLen(8, s);
    return int(std::trunc(18 * s * lines + 2 * (r + vp))) + (hasTitle ? TipLen(10, s) : 0);
}

QPoint TAiTooltipForm::LayoutPosition(int width, int height, int x, int y, QPoint cursor,
                                      std::optional<QRect> workArea, double s) {
    const int r = TipLen(12, s);
    int left = x >= 1 ? x - width / 2 : cursor.x() - (width - 2 * r) / 2 - r;
    // Kept inside the monitor that holds it: pulled left before its right edge, never left of
    // its left edge (0 on the primary monitor, where both rules meet).
    const int minLeft = workArea ? workArea->left() : 0;
    const int minTop = workArea ? workArea->top() : 0;
    if (workArea && left + width >= workArea->left() + workArea->width())
        left = workArea->left() + workArea->width() - width - 10;
    if (left < minLeft) left = minLeft;
    int top = (y != -1 ? y : cursor.y()) - height;
    if (top < minTop + 10)
        top = y != -1 ? int(std::trunc(y + 48 * s + 25)) : int(std::trunc(cursor.y() + 48 * s));
    return {left, top};
}

AiCard::Look TAiTooltipForm::CardLook(const QSize& size, double s) {
    AiCard::Look look = AiCard::Inset(size, TipLen(12, s), TipLen(6, s));
    look.outerRadius = 8;
    look.fillFrom = QPointF(0, size.height());
    look.fillTo = QPointF(size.width(), 0);
    look.fillStart = Palette::AiCardFillStart;
    look.fillEnd = Palette::AiCardFillEnd;
    look.borderStart = Palette::AiTooltipPink;
    look.borderEnd = Palette::AiTooltipCyan;
    look.borderWidth = 2;
    return look;
}

void TAiTooltipForm::SetTooltipInfo(const QImage& picture, const QString& text, int x, int y,
                                    const QString& title) {
    m_picture = picture;
    m_pictureGap = picture.isNull() ? 0 : TipLen(4, m_scale);
    if (text != m_text) m_text = text;
    if (title != m_title) m_title = title;
    if (y != m_y) m_y = y;
    m_x = x;
    SetTooltipSizeAndPosition(m_x);
    AiCard::ShapeWindow(this, CardLook(size(), m_scale));
    update();
}

void TAiTooltipForm::SetTooltipSizeAndPosition(int x) {
    const double s = m_scale;
    const int r = TipLen(12, s), hp = TipLen(12, s);
    const QFont titleFont = TitleFont(), textFont = TextFont();
    const int titleWidest = m_title.isEmpty() ? 0 : WidestLine(TCControls::SplitLines(m_title), titleFont);
    const int textWidest = m_text.isEmpty() ? 0 : WidestLine(TCControls::SplitLines(m_text), textFont);
    const Widths widths = LayoutWidth(titleWidest, textWidest, m_pictureGap, s);
    const int width = widths.width;
    m_titleLines.clear();
    if (!m_title.isEmpty()) {
        if (widths.titleOneLine) {
            m_titleLines << m_title;
        } else {
            const int pictureWidth =
                m_picture.isNull() ? 0 : int(m_picture.deviceIndependentSize().width()) + m_pictureGap;
            TCControls::SplitTextToLines(&titleFont, m_title, width - 2 * (r + hp) - pictureWidth, -1,
                                         &m_titleLines);
        }
    }
    m_textLines.clear();
    if (!m_text.isEmpty())
        TCControls::SplitTextToLines(&textFont, m_text, width - 2 * (r + hp), -1, &m_textLines);
    const int height = LayoutHeight(int(m_textLines.size() + m_titleLines.size()), !m_title.isEmpty(), s);

    const QPoint cursor = m_cursorOverride ? *m_cursorOverride : QCursor::pos();
    const int anchorY = m_y != -1 ? m_y : cursor.y();
    const QPoint probe(x >= 1 ? x : cursor.x(), anchorY);
    std::optional<QRect> workArea;
    if (QScreen* screen = QGuiApplication::screenAt(probe))
        workArea = screen->availableGeometry();
    else if (QScreen* primary = QGuiApplication::primaryScreen())
        workArea = primary->availableGeometry();
    resize(width, height);
    move(LayoutPosition(width, height, x, m_y, cursor, workArea, s));
}

void TAiTooltipForm::ShowTooltip() {
    Popup::ShowWithoutActivating(this);
    update();
    if (!m_filtering && qApp) {
        qApp->installEventFilter(this);
        m_filtering = true;
    }
}

void TAiTooltipForm::HideTooltip() {
    if (m_filtering && qApp) {
        qApp->removeEventFilter(this);
        m_filtering = false;
    }
    hide();
}

bool TAiTooltipForm::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::ApplicationDeactivate) HideTooltip();
    return false;
}

void TAiTooltipForm::paintEvent(QPaintEvent*) {
    const double s = m_scale;
    const int r = TipLen(12, s), hp = TipLen(12, s), vp = TipLen(8, s);
    QPainter p(this);
    AiCard::PaintWindowCard(p, rect(), CardLook(size(), s));
    int pictureWidth = 0;
    if (!m_picture.isNull()) {
        p.drawImage(QPointF(r + hp, r + vp), m_picture);
        pictureWidth = int(m_picture.deviceIndependentSize().width());
    }
    // Each line centred vertically on its position, unclipped; plain text.
    const double lineHeight = 18 * s;
    const auto drawLine = [&](double x, double y, const QString& line) {
        p.drawText(QRectF(x, y - lineHeight / 2, width() - x, lineHeight),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip, line);
    };
    double y = r + vp + 7 * s;
    if (!m_title.isEmpty()) {
        p.setFont(TitleFont());
        p.setPen(Qt::black);
        const double x = r + hp + pictureWidth + m_pictureGap;
        for (const QString& line : m_titleLines) {
            drawLine(x, y, line);
            y += lineHeight;
        }
    }
    if (m_text.isEmpty()) return;
    y = m_title.isEmpty() ? r + vp + 8 * s : y + TipLen(10, s);
    p.setFont(TextFont());
    p.setPen(Qt::black);
    for (const QString& line : m_textLines) {
        drawLine(r + hp, y, line);
        y += lineHeight;
    }
}
