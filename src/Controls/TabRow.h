#pragma once
// The tabs of the windows: the mark of the selected tab (a 2-px bar along one edge of it), and
// a row of flat caption buttons over a line that selects one of them at a time, its caption in
// the accent colour and the mark under it. The page control's painted tabs draw the same mark.

#include <QColor>
#include <QRect>
#include <QWidget>
#include <functional>
#include <vector>

class QFrame;
class QHBoxLayout;
class QPainter;
class QPushButton;

namespace TabLook {

constexpr int kMarkThickness = 2;
enum class MarkEdge { Top, Bottom };

// The mark of a selected tab, along the edge of the tab's rectangle.
QRect MarkRect(const QRect& tab, MarkEdge edge);
void PaintMark(QPainter& painter, const QRect& tab, MarkEdge edge, const QColor& colour);

}  // namespace TabLook

class TTabRow : public QWidget {
    Q_OBJECT
public:
    // Tabs in `text`, the selected one in `accent` with a mark of that colour under it.
    TTabRow(QWidget* parent, const QColor& accent, const QColor& text);

    // A new tab at the end of the row (before the room on the right); a click on it runs
    // OnClick with its index.
    QPushButton* AddTab();
    // Marks the tab: its caption in the accent colour, the mark under it, the others plain. An
    // index out of range changes nothing.
    void Select(int index);
    int Selected() const { return m_selected; }
    QPushButton* Tab(int index) const;
    QFrame* Mark() const { return m_mark; }

    std::function<void(int index)> OnClick;

private:
    QHBoxLayout* m_row;
    QFrame* m_mark;
    std::vector<QPushButton*> m_tabs;
    QColor m_accent;
    QColor m_text;
    int m_selected = -1;
};
