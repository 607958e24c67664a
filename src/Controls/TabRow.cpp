#include "Controls/TabRow.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include "ui/Palette.h"

namespace TabLook {

QRect MarkRect(const QRect& tab, MarkEdge edge) {
    const int top = edge == MarkEdge::Top ? tab.top() : tab.top() + tab.height() - kMarkThickness;
    return QRect(tab.left(), top, tab.width(), kMarkThickness);
}

void PaintMark(QPainter& painter, const QRect& tab, MarkEdge edge, const QColor& colour) {
    painter.fillRect(MarkRect(tab, edge), colour);
}

}  // namespace TabLook

TTabRow::TTabRow(QWidget* parent, const QColor& accent, const QColor& text)
    : QWidget(parent), m_accent(accent), m_text(text) {
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(16, 0, 16, 0);
    m_row->setSpacing(8);
    m_row->addStretch();
    m_mark = new QFrame(this);
    m_mark->setStyleSheet(QStringLiteral("background: %1;").arg(Palette::Css(accent)));
}

QPushButton* TTabRow::AddTab() {
    auto* tab = new QPushButton(this);
    tab->setFlat(true);
    tab->setFocusPolicy(Qt::NoFocus);
    tab->setCursor(Qt::PointingHandCursor);
    tab->setMinimumHeight(32);
    const int index = static_cast<int>(m_tabs.size());
    m_row->insertWidget(index, tab);
    connect(tab, &QPushButton::clicked, this, [this, index] {
        if (OnClick) OnClick(index);
    });
    m_tabs.push_back(tab);
    return tab;
}

QPushButton* TTabRow::Tab(int index) const {
    return index >= 0 && index < static_cast<int>(m_tabs.size()) ? m_tabs[static_cast<std::size_t>(index)]
                                                                 : nullptr;
}

void TTabRow::Select(int index) {
    QPushButton* chosen = Tab(index);
    if (!chosen) return;
    m_selected = index;
    for (QPushButton* tab : m_tabs) {
        QPalette palette = tab->palette();
        palette.setColor(QPalette::ButtonText, tab == chosen ? m_accent : m_text);
        tab->setPalette(palette);
    }
    m_row->activate();
    PlaceMark();
    update();
}

void TTabRow::PlaceMark() {
    QPushButton* chosen = Tab(m_selected);
    if (!chosen) return;
    m_mark->setGeometry(
        TabLook::MarkRect(QRect(chosen->x(), 0, chosen->width(), height()), TabLook::MarkEdge::Bottom));
    m_mark->raise();
}

void TTabRow::TakeKeys(QWidget* area) {
    setFocusPolicy(Qt::TabFocus);
    const auto bind = [this, area](const QKeySequence& keys, int step) {
        auto* shortcut = new QShortcut(keys, area);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this,
                [this, step] { Choose(Neighbour(m_selected, step, true)); });
    };
    bind(QKeySequence(Qt::CTRL | Qt::Key_Tab), 1);
    bind(QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1);
    bind(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1);
    bind(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1);
    bind(QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1);
}

int TTabRow::Neighbour(int from, int step, bool round) const {
    const int count = Count();
    int at = from >= 0 ? from : (step > 0 ? -1 : count);
    for (int tried = 0; tried < count; ++tried) {
        at += step;
        if (at < 0 || at >= count) {
            if (!round) return -1;
            at = at < 0 ? count - 1 : 0;
        }
        if (at == from) return -1;
        if (m_tabs[static_cast<std::size_t>(at)]->isVisibleTo(this)) return at;
    }
    return -1;
}

void TTabRow::Choose(int index) {
    if (index < 0 || index == m_selected) return;
    if (OnClick) OnClick(index);
}

void TTabRow::keyPressEvent(QKeyEvent* event) {
    const bool left = event->key() == Qt::Key_Left, right = event->key() == Qt::Key_Right;
    if ((!left && !right) || event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
        QWidget::keyPressEvent(event);
        return;
    }
    const bool back = left != (layoutDirection() == Qt::RightToLeft);
    Choose(Neighbour(m_selected, back ? -1 : 1, false));
}

void TTabRow::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    QPushButton* chosen = Tab(m_selected);
    if (!hasFocus() || !chosen) return;
    // The keyboard's place: the style's focus frame round the selected tab.
    QStylePainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = chosen->geometry().adjusted(-2, 2, 2, -2);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
}

void TTabRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    PlaceMark();
}
