/*
 * Lays out, paints and tracks a wrapping flow of word chips, each with a close icon. The words and
 * their rectangles are two parallel vectors with the same index; each change of the words or the
 * width goes through Relayout, and painting and hit testing read the stored rectangles. Mouse
 * moves mark the word under the pointer and its icon through SetHot. A left press on an icon emits
 * IconClicked and removes nothing itself, which is left to the receiver.
 */
#include "Controls/ChipFlow.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include "ui/Palette.h"
#include "ui/Pictures.h"

namespace {

constexpr int kPadding = 8;
constexpr int kGap = 6;
constexpr int kIconGap = 4;
constexpr int kWordHeight = 24;

}  // namespace

TChipFlow::TChipFlow(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    // The height depends on how many rows the words need, so the policy makes a parent layout ask
    // heightForWidth.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// The returned index holds until a word before it is removed; the words after that one then move
// down by one.
int TChipFlow::AddWord(const QString& text, const QString& hint) {
    m_words.push_back(Word{text, hint, 0});
    Relayout();
    return Count() - 1;
}

void TChipFlow::RemoveAt(int index) {
    if (index < 0 || index >= Count()) return;
    m_words.erase(m_words.begin() + index);
    if (m_hotWord >= Count()) m_hotWord = -1;
    Relayout();
}

void TChipFlow::Clear() {
    m_words.clear();
    m_hotWord = -1;
    Relayout();
}

void TChipFlow::SetWordText(int index, const QString& text) {
    if (index < 0 || index >= Count()) return;
    m_words[static_cast<size_t>(index)].text = text;
    Relayout();
}

int TChipFlow::IndexOfHint(const QString& hint) const {
    for (int i = 0; i < Count(); ++i)
        if (m_words[static_cast<size_t>(i)].hint == hint) return i;
    return -1;
}

int TChipFlow::WordAt(const QPoint& pos) const {
    for (int i = 0; i < static_cast<int>(m_rects.size()); ++i)
        if (m_rects[static_cast<size_t>(i)].contains(pos)) return i;
    return -1;
}

QRect TChipFlow::WordRect(int index) const {
    if (index < 0 || index >= static_cast<int>(m_rects.size())) return {};
    return m_rects[static_cast<size_t>(index)];
}

QRect TChipFlow::IconRect(int index) const {
    const QRect r = WordRect(index);
    if (r.isNull()) return {};
    // The clickable area is wider than the drawn icon and spans the chip's full height. QRect's
    // right() is the last pixel inside the rectangle, hence the + 1 below.
    const int width = kIconSize + kCornerRounding / 2 + kIconGap;
    return QRect(r.right() + 1 - width, r.top(), width, r.height());
}

int TChipFlow::ContentHeight() const {
    return m_rects.empty() ? 0 : m_rects.back().bottom() + 1;
}

int TChipFlow::TextWidth(const QString& text) const {
    return fontMetrics().horizontalAdvance(text);
}

// Changes no state, so heightForWidth can try a width and agree with what Relayout will store for
// it.
std::vector<QRect> TChipFlow::LayoutFor(int width) const {
    std::vector<QRect> rects;
    int x = 0, y = 0;
    for (const Word& w : m_words) {
        // A word too long for the widget is capped at its width; paintEvent then elides the text.
        const int wordWidth =
            std::min(width, kPadding + TextWidth(w.text) + 2 + kIconGap + kIconSize + kPadding);
        // The x > 0 test keeps a full-width word from leaving an empty row above it. At width 200,
        // chips of 90, 80 and 60 would start at 0, 96 and 182; 182 + 60 exceeds 200, so the third
        // goes to x 0, y 30.
        if (x > 0 && x + wordWidth > width) {
            x = 0;
            y += kWordHeight + kGap;
        }
        rects.emplace_back(x, y, wordWidth, kWordHeight);
        x += wordWidth + kGap;
    }
    return rects;
}

int TChipFlow::heightForWidth(int width) const {
    const auto rects = LayoutFor(width);
    return rects.empty() ? 0 : rects.back().bottom() + 1;
}

QSize TChipFlow::sizeHint() const {
    return QSize(200, heightForWidth(width() > 0 ? width() : 200));
}

void TChipFlow::Relayout() {
    m_rects = LayoutFor(std::max(1, width()));
    updateGeometry();
    update();
}

void TChipFlow::resizeEvent(QResizeEvent* event) {
    // The callback runs first, so the layout below takes in any words it changes.
    if (OnResizing) OnResizing();
    QWidget::resizeEvent(event);
    Relayout();
}

void TChipFlow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < Count(); ++i) {
        const Word& w = m_words[static_cast<size_t>(i)];
        const QRect r = m_rects[static_cast<size_t>(i)];
        QPainterPath path;
        path.addRoundedRect(QRectF(r), kCornerRounding, kCornerRounding);
        p.fillPath(path, Palette::AccentPale);
        p.setPen(Palette::TextStrong);
        const QRect textRect(r.left() + kPadding, r.top(), r.width() - 2 * kPadding - kIconGap - kIconSize,
                             r.height());
        // Eliding on the left keeps the end of a long text visible.
        p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
                   fontMetrics().elidedText(w.text, Qt::ElideLeft, textRect.width()));
        const QSize iconSize(kIconSize, kIconSize);
        const QPixmap icon = Pictures::Pixmap("close", iconSize, this,
                                              w.imageIndex == 1 ? Palette::AccentStrong : Pictures::kInk);
        p.drawPixmap(r.right() + 1 - kPadding - kIconSize, r.top() + (r.height() - kIconSize) / 2, icon);
    }
}

void TChipFlow::SetHot(int index, bool onIcon) {
    // The old index is checked against Count because words may have gone since it was stored.
    if (m_hotWord >= 0 && m_hotWord < Count() && m_hotWord != index)
        m_words[static_cast<size_t>(m_hotWord)].imageIndex = 0;
    m_hotWord = index;
    if (index >= 0) m_words[static_cast<size_t>(index)].imageIndex = onIcon ? 1 : 0;
    update();
}

void TChipFlow::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    const int index = WordAt(pos);
    SetHot(index, index >= 0 && IconRect(index).contains(pos));
    setCursor(index >= 0 && IconRect(index).contains(pos) ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QWidget::mouseMoveEvent(event);
}

void TChipFlow::leaveEvent(QEvent* event) {
    SetHot(-1, false);
    QWidget::leaveEvent(event);
}

void TChipFlow::mousePressEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    const int index = WordAt(pos);
    if (event->button() == Qt::LeftButton && index >= 0 && IconRect(index).contains(pos)) {
        // The hot index is cleared before the signal, and nothing here reads the words after it,
        // because a receiver may call RemoveAt or Clear.
        m_hotWord = -1;
        emit IconClicked(index);
        return;
    }
    QWidget::mousePressEvent(event);
}

bool TChipFlow::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int index = WordAt(help->pos());
        if (index >= 0)
            QToolTip::showText(help->globalPos(), m_words[static_cast<size_t>(index)].hint, this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}
