#include "Controls/TabRow.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>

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
    m_mark->setGeometry(
        TabLook::MarkRect(QRect(chosen->x(), 0, chosen->width(), height()), TabLook::MarkEdge::Bottom));
    m_mark->raise();
}
