#pragma once
// The visitor grid's table view. Its viewport paints its own background, so a repaint of cells
// (a refresh's changed cells, the hovered row) does not repaint the grid's frame and the widgets
// under it there first. User-interface thread only.

#include <QColor>
#include <QTableView>

namespace Quillmead::Vostrel::VisitorGrid {

class VisitorGridView : public QTableView {
public:
    explicit VisitorGridView(QColor background, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_background;
};

}  // namespace Quillmead::Vostrel::VisitorGrid
