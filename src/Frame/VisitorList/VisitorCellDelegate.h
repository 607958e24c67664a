#pragma once
// Paints the visitor grid's cells from their markup: pictures of the grid's list, text runs
// (red behind search matches), links; fits a cell to its column with "..." keeping its leading
// picture, and paints the unread badge over the state picture. The header paints the captions
// with the numbered sort marks. User-interface thread only.

#include <QCache>
#include <QFont>
#include <QHash>
#include <QHeaderView>
#include <QPixmap>
#include <QStaticText>
#include <QStyledItemDelegate>
#include <functional>
#include <string>
#include <vector>

#include "Frame/VisitorList/MiniHtmlCell.h"

namespace Quillmead::Vostrel::VisitorGrid {

// The program picture of a grid picture index; empty when the list has none.
QString GridPictureName(int index);

// Runs fitted to a column width by the grid's rules (see the delegate).
std::vector<CellRun> FitRuns(const std::vector<CellRun>& runs, bool attentionColumn, int width,
                             const QFont& font, int imageWidth);

class VisitorCellDelegate : public QStyledItemDelegate {
public:
    static constexpr int UnreadRole = Qt::UserRole + 3;
    explicit VisitorCellDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Search text whose matches are marked, and which columns show them.
    QString search;
    std::function<bool(int column)> highlighted;
    std::function<bool(int column)> attentionColumn;
    std::function<bool(int column)> stateColumn;
    std::function<int(int row)> unread;
    // Pictures added at run time (channel pictures) by index.
    QHash<int, QPixmap> extraPictures;

    // The cells whose runs are kept laid out (see PaintedCell).
    static constexpr int kPaintedCells = 2048;

private:
    // A run as painted: a text run with its width and its glyphs laid out once.
    struct PaintedRun {
        CellRun run;
        int width = 0;
        QStaticText text;
    };
    using PaintedCell = std::vector<PaintedRun>;

    QPixmap Picture(int index, const QWidget* widget) const;
    // The cell's runs fitted to its width with the search marks, from the cells painted before
    // with the same markup, width, rules and font (the grid paints most cells again unchanged).
    const PaintedCell& Painted(const QModelIndex& index, const QStyleOptionViewItem& option) const;
    void PaintUnreadBadge(QPainter* p, const QRect& cell, const QFont& font, int count) const;
    mutable QHash<int, QPixmap> m_cache;
    mutable QCache<QString, PaintedCell> m_painted{kPaintedCells};
    mutable QFont m_paintedFont;
};

class VisitorGridHeader : public QHeaderView {
public:
    explicit VisitorGridHeader(QWidget* parent = nullptr);
    // Captions of the sort keys, most significant first, and the direction.
    void SetSortMarks(const std::vector<std::string>& captions, bool ascending);
    std::function<std::string(int logical)> captionOf;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;

private:
    std::vector<std::string> m_sortCaptions;
    bool m_ascending = true;
};

}  // namespace Quillmead::Vostrel::VisitorGrid
