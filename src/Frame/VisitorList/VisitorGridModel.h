#pragma once
// The visitor grid's table model: one row per listed visitor, addressed by visitor id, with the
// cell markup of every column. A refresh compares the new rows with the shown ones and tells
// the view only what changed: dataChanged for the changed cells of a row, rows inserted or
// removed at the end when the count changes; never a reset. The model holds ids and texts
// only, never a visitor. A refresh may write only the rows in and near the view: the others
// take their visitor's id and are written by the lazy fill when first read (painted, asked for
// a cell), so a grid of thousands of visitors costs a refresh what its view shows.
// User-interface thread only.

#include <QAbstractTableModel>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Frame/VisitorList/VisitorGridColumns.h"

namespace Quillmead::Vostrel::VisitorGrid {

struct GridRow {
    std::string id;
    std::vector<std::string> cells;  // one per column
    uint32_t color = 0xFFFFFF;       // 0x00BBGGRR
    uint32_t hoverColor = 0xFFFFFF;
};

class VisitorGridModel : public QAbstractTableModel {
public:
    static constexpr int IdRole = Qt::UserRole + 1;
    static constexpr int MarkupRole = Qt::UserRole + 2;

    explicit VisitorGridModel(QObject* parent = nullptr);

    // New columns (their captions); the rows are emptied until the next refresh.
    void SetColumns(const std::vector<GridColumn>& columns);
    const std::vector<GridColumn>& Columns() const { return m_columns; }
    // Shows the rows; returns the number of cells that changed.
    int Refresh(std::vector<GridRow> rows);
    // The same with rows written by fill(row, out) into a reused row, so that a refresh of
    // mostly unchanged rows allocates little.
    int Refresh(int count, const std::function<void(int row, GridRow& out)>& fill);
    // The same for the rows first..last only (clamped); every other row takes idOf(row) and is
    // written by the lazy fill when first read. idsKept: the caller knows every row up to the
    // old count shows the same visitor as before, so those rows keep their ids unread.
    int Refresh(int count, const std::function<const std::string&(int row)>& idOf, int first, int last,
                const std::function<void(int row, GridRow& out)>& fill, bool idsKept = false);
    // Writes a row out of the refreshed range from its id (row.id set); false leaves it as it
    // was (its visitor is gone until the next refresh).
    std::function<bool(int row, GridRow& out)> LazyFill;
    // Rewrites one cell (the star column under the mouse); nothing for a bad row or column.
    void SetCell(int row, int column, const std::string& markup);
    void SetHotRow(int row);
    int HotRow() const { return m_hotRow; }

    int RowOf(const std::string& id) const;  // -1 when not listed
    const std::string& IdAt(int row) const;  // "" for a bad row
    const std::string& CellAt(int row, int column) const;
    // The rows as held: every id is current, a row waiting for its lazy fill holds its last texts
    // (none, before its first fill).
    const std::vector<GridRow>& Rows() const { return m_rows; }

    // The hover text of a cell, asked for when the view shows it.
    std::function<QString(int row, int column)> ToolTip;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    int Refresh(int count, int first, int last, const std::function<const std::string&(int row)>* idOf,
                const std::function<void(int row, GridRow& out)>& fill, bool idsKept = false);
    // Writes the row now if it waits for its lazy fill.
    void EnsureWritten(int row) const;
    // Compares the filled scratch row with the shown one, takes what changed and tells the view.
    int TakeScratch(int row);

    std::vector<GridColumn> m_columns;
    // Mutable: a row waiting for its lazy fill is written when first read.
    mutable std::vector<GridRow> m_rows;
    mutable std::vector<uint8_t> m_pending;  // per row: waits for its lazy fill
    GridRow m_scratch;
    int m_hotRow = -1;
};

}  // namespace Quillmead::Vostrel::VisitorGrid
