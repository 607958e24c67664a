#pragma once
// A flat owner-drawn list (light grey rows, a white selected row, a light orange hot row, the
// text 20 pixels from the left). Hosts fill ListBoxInternal and may draw the rows themselves
// through OnDrawItem.

#include <QFrame>
#include <QListWidget>
#include <QStyle>
#include <functional>

class TListBoxFrame : public QFrame {
    Q_OBJECT
public:
    explicit TListBoxFrame(QWidget* owner = nullptr);
    // The frame's own row drawing.
    void ListBoxInternalDrawItem(QPainter* painter, int index, QStyle::State state, const QRect& rect) const;
    // The background of a row in that state.
    static QColor RowColor(QStyle::State state);

    QListWidget* ListBoxInternal;
    // Replaces the frame's row drawing when set.
    std::function<void(QPainter*, int index, QStyle::State state, const QRect& rect)> OnDrawItem;
};
