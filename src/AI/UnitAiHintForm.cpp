#include "AI/UnitAiHintForm.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "ui/Palette.h"
#include "ui/Pictures.h"
#include "ui/PopupWindow.h"

namespace {

int HintLen(int n, double s) {
    return int(std::trunc(n * s));
}

const char* const kHintPicture = "ai-hint-badge";

}  // namespace

TAiHintForm::TAiHintForm(QWidget* owner, double scale) : QWidget(owner), m_scale(scale > 0 ? scale : 1.0) {
    setObjectName(QStringLiteral("AiHintForm"));
    setWindowTitle(QStringLiteral("AI Hint Form"));
    AiCard::MakeCardWindow(this, false);
    m_width = HintLen(120, m_scale);
    m_contentHeight = HintLen(32, m_scale);
    resize(m_width, m_contentHeight + PointerHeight(m_scale));
    hide();
}

TAiHintForm::~TAiHintForm() = default;

int TAiHintForm::ContentHeight(double s) {
    return HintLen(28, s);
}

int TAiHintForm::PointerHeight(double s) {
    return HintLen(5, s);
}

int TAiHintForm::HintWidth(const QString& text, double textWidth, double s) {
    const int fixed = HintLen(28, s) + HintLen(0, s) + 2 * HintLen(6, s) + 2 * HintLen(3, s);
    if (text.isEmpty()) return HintLen(20, s) + fixed;
    if (!(textWidth >= 0)) return HintLen(120, s);
    const int width = int(std::trunc(textWidth + 2)) + fixed;
    return std::clamp(width, HintLen(80, s), HintLen(400, s));
}

QRect TAiHintForm::TextBox(int width, double s) {
    const int x = HintLen(3, s) + HintLen(6, s) + HintLen(28, s) + HintLen(0, s);
    const int y = HintLen(3, s) + HintLen(4, s);
    return QRect(x, y, width - x - HintLen(6, s) - HintLen(3, s), ContentHeight(s) - 2 * y);
}

QPoint TAiHintForm::PicturePos(double s) {
    return QPoint(HintLen(3, s) + HintLen(6, s), int(std::trunc(ContentHeight(s) - HintLen(24, s) - 1 * s)));
}

AiCard::Look TAiHintForm::CardLook(int width, double s) {
    const int b = HintLen(3, s), h = ContentHeight(s), pw = HintLen(10, s), ph = PointerHeight(s);
    AiCard::Look look;
    look.size = QSize(width, h + ph);
    look.card = QRectF(b, b, width - 2 * b, h - 2 * b);
    look.radius = HintLen(6, s);
    look.shadow = false;
    look.pointerEdge = AiCard::PointerEdge::Bottom;
    look.pointer = {QPointF(width / 2 + pw / 2, h - b), QPointF(width / 2, h + ph - b),
                    QPointF(width / 2 - pw / 2, h - b)};
    look.fillFrom = QPointF(0, 0);
    look.fillTo = QPointF(0, h + ph);
    look.fillStart = Palette::AiCardFillStart;
    look.fillEnd = Palette::AiCardFillEnd;
    look.borderStart = look.borderEnd = Palette::AiHintBorder;
    look.borderWidth = 1 * s;
    return look;
}

QFont TAiHintForm::TextFont() const {
    QFont font(m_fontName);
    font.setPixelSize(std::max(1, HintLen(14, m_scale)));
    return font;
}

void TAiHintForm::CalcSize() {
    m_contentHeight = ContentHeight(m_scale);
    const double measured = m_text.isEmpty() ? 0 : QFontMetricsF(TextFont()).horizontalAdvance(m_text);
    m_width = HintWidth(m_text, measured, m_scale);
}

void TAiHintForm::SetHintText(const QString& text) {
    m_text = text;
    CalcSize();
    resize(m_width, m_contentHeight + PointerHeight(m_scale));
    if (isVisible()) update();
}

void TAiHintForm::SetAnchor(int x, int y) {
    move(x - m_width / 2, y - m_contentHeight - PointerHeight(m_scale));
}

void TAiHintForm::ShowHint() {
    resize(m_width, m_contentHeight + PointerHeight(m_scale));
    AiCard::ShapeWindow(this, CardLook(m_width, m_scale));
    Popup::ShowWithoutActivating(this);
    update();
}

void TAiHintForm::HideHint() {
    hide();
}

void TAiHintForm::paintEvent(QPaintEvent*) {
    QPainter p(this);
    AiCard::PaintWindowCard(p, rect(), CardLook(m_width, m_scale));
    const QSize pictureSize(HintLen(28, m_scale), HintLen(24, m_scale));
    p.drawPixmap(PicturePos(m_scale), Pictures::Pixmap(kHintPicture, pictureSize, this));
    const QRect box = TextBox(m_width, m_scale);
    if (m_text.isEmpty() || box.width() <= 0 || box.height() <= 0) return;
    p.setFont(TextFont());
    p.setPen(Palette::AiViolet);
    const QString shown = QFontMetrics(p.font()).elidedText(m_text, Qt::ElideRight, box.width());
    p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}
