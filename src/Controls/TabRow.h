#pragma once
// The tabs of the windows: the mark of the selected tab (a 2-px bar along one edge of it), and
// a row of flat caption buttons over a line that selects one of them at a time, its caption in
// the accent colour and the mark under it, chosen by clicks and, where the window asks, by the
// keys of a tab widget. The page control's painted tabs draw the same mark.

#include <QColor>
#include <QRect>
#include <QWidget>
#include <functional>
#include <vector>

class QFrame;
class QHBoxLayout;
class QKeyEvent;
class QPaintEvent;
class QPainter;
class QPushButton;
class QResizeEvent;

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
    int Count() const { return static_cast<int>(m_tabs.size()); }

    // Lets the keyboard choose tabs as on the toolkit's tab widget: the row takes the focus by Tab
    // and its Left and Right keys choose the neighbouring shown tab; Ctrl+Tab or Ctrl+PgDown (the
    // next) and Ctrl+Shift+Tab or Ctrl+PgUp (the previous, round the ends) anywhere in `area`. A
    // key's choice runs OnClick like a click.
    void TakeKeys(QWidget* area);

    std::function<void(int index)> OnClick;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The shown tab `step` places after `from` (before it when negative), -1 when there is none;
    // `round` goes on from the other end.
    int Neighbour(int from, int step, bool round) const;
    void Choose(int index);
    void PlaceMark();

    QHBoxLayout* m_row;
    QFrame* m_mark;
    std::vector<QPushButton*> m_tabs;
    QColor m_accent;
    QColor m_text;
    int m_selected = -1;
};
