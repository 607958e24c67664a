/*
 * Draws the text of a line edit cut with an ellipsis while it lacks the focus and the text is too
 * wide; otherwise the base class paints. The same text rectangle decides whether to cut and where
 * to draw, so the two agree.
 */
#include "Controls/ElidedLineEdit.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

QRect TElidedLineEdit::TextRect() const {
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &opt, this);
    return contents.marginsRemoved(textMargins()).adjusted(2, 0, -2, 0);
}

bool TElidedLineEdit::Elided() const {
    return !hasFocus() && !text().isEmpty() && fontMetrics().horizontalAdvance(text()) > TextRect().width();
}

void TElidedLineEdit::paintEvent(QPaintEvent* event) {
    if (!Elided()) {
        QLineEdit::paintEvent(event);
        return;
    }
    const QRect room = TextRect();
    QPainter p(this);
    // The edit's own panel (its background and frame, as its style sheet gives them), then the text.
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &p, this);
    p.setFont(font());
    p.setPen(palette().color(QPalette::Text));
    // A very narrow edit can have a room of zero or negative width, so the width is kept at 1 or
    // more.
    p.drawText(room, Qt::AlignLeft | Qt::AlignVCenter,
               fontMetrics().elidedText(text(), Qt::ElideRight, std::max(1, room.width())));
}
