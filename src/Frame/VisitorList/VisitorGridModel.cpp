/*
 * Keeps the grid's rows and tells the view which cells changed. The public Refresh calls end in
 * one private Refresh, which fills the rows in range into m_scratch and lets TakeScratch compare
 * them with the shown ones. Rows out of range are flagged in m_pending and written by
 * EnsureWritten when data, CellAt or SetCell first needs their texts. m_pending runs parallel to
 * m_rows, so both must grow and shrink together. SetColumns empties the rows, and a Refresh has to
 * follow before anything shows.
 */
#include "Frame/VisitorList/VisitorGridModel.h"

#include <QColor>

namespace Quillmead::Vostrel::VisitorGrid {

namespace {

// Returned by reference for a bad row or column, so it has to outlive the call.
const std::string kEmpty;

// Red sits in the lowest byte: 0xFBEEEE gives red 238, green 238 and blue 251.
QColor FromGridColor(uint32_t c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

}  // namespace

VisitorGridModel::VisitorGridModel(QObject* parent) : QAbstractTableModel(parent) {}

void VisitorGridModel::SetColumns(const std::vector<GridColumn>& columns) {
    // A new column set is a new table; refreshes never come here.
    beginResetModel();
    // A row holds one cell per column, so rows of the old column set cannot stay.
    m_columns = columns;
    m_rows.clear();
    m_pending.clear();
    m_hotRow = -1;
    endResetModel();
}

int VisitorGridModel::Refresh(std::vector<GridRow> rows) {
    // Moving out of rows is allowed because fill is called once per row.
    return Refresh(static_cast<int>(rows.size()),
                   [&rows](int row, GridRow& out) { out = std::move(rows[static_cast<size_t>(row)]); });
}

int VisitorGridModel::Refresh(int newCount, const std::function<void(int row, GridRow& out)>& fill) {
    return Refresh(newCount, 0, newCount - 1, nullptr, fill);
}

int VisitorGridModel::Refresh(int count, const std::function<const std::string&(int row)>& idOf, int first,
                              int last, const std::function<void(int row, GridRow& out)>& fill,
                              bool idsKept) {
    return Refresh(count, first, last, &idOf, fill, idsKept);
}

int VisitorGridModel::TakeScratch(int r) {
    const int columns = static_cast<int>(m_columns.size());
    const size_t width = static_cast<size_t>(columns);
    GridRow& now = m_rows[static_cast<size_t>(r)];
    // Cleared before the signal below: a view that reads the row in answer to dataChanged would
    // otherwise start the lazy fill over the fresh cells.
    m_pending[static_cast<size_t>(r)] = 0;
    now.cells.resize(width);  // a row never written yet holds no cells
    int changed = 0;
    int firstCell = -1, lastCell = -1;
    for (size_t c = 0; c < width; ++c) {
        if (now.cells[c] == m_scratch.cells[c]) continue;
        // Swapping hands the old string's buffer to the scratch row for reuse. The scratch row
        // therefore enters the next fill with texts of earlier rows, and fill must write every
        // cell, the id and both colours.
        now.cells[c].swap(m_scratch.cells[c]);
        if (firstCell < 0) firstCell = static_cast<int>(c);
        lastCell = static_cast<int>(c);
        ++changed;
    }
    const bool colorChanged = now.color != m_scratch.color || now.hoverColor != m_scratch.hoverColor;
    if (now.id != m_scratch.id) now.id.swap(m_scratch.id);
    now.color = m_scratch.color;
    now.hoverColor = m_scratch.hoverColor;
    // The colour lies behind the whole row, so the signal covers all columns. Otherwise it spans
    // the first to the last changed cell: changes in columns 2 and 5 announce 2 to 5 but count as
    // 2. A colour change adds nothing to the count.
    if (colorChanged) {
        firstCell = 0;
        lastCell = columns - 1;
    }
    if (firstCell >= 0 && columns > 0) emit dataChanged(index(r, firstCell), index(r, lastCell));
    return changed;
}

int VisitorGridModel::Refresh(int newCount, int first, int last,
                              const std::function<const std::string&(int row)>* idOf,
                              const std::function<void(int row, GridRow& out)>& fill, bool idsKept) {
    const int columns = static_cast<int>(m_columns.size());
    const size_t width = static_cast<size_t>(columns);
    // Without ids every row is written now.
    if (!idOf) {
        first = 0;
        last = newCount - 1;
    }
    int changed = 0;
    const int oldCount = static_cast<int>(m_rows.size());
    // Rows leave at the end, whichever visitor went: going from 5 rows to 3 removes rows 3 and 4,
    // and the remaining rows take their new contents below.
    if (newCount < oldCount) {
        beginRemoveRows({}, newCount, oldCount - 1);
        m_rows.resize(static_cast<size_t>(newCount));
        m_pending.resize(static_cast<size_t>(newCount));
        if (m_hotRow >= newCount) m_hotRow = -1;
        endRemoveRows();
    }
    // Range ends outside the table need no clamping, since they are just compared with existing
    // row numbers.
    const auto written = [&](int r) { return r >= first && r <= last; };
    const int common = std::min(oldCount, newCount);
    for (int r = 0; r < common; ++r) {
        if (!written(r)) {
            if (!idsKept) {
                GridRow& now = m_rows[static_cast<size_t>(r)];
                const std::string& id = (*idOf)(r);
                if (now.id != id) now.id = id;
            }
            // No signal is sent for such a row; its old texts stay until the next read replaces
            // them.
            m_pending[static_cast<size_t>(r)] = 1;
            continue;
        }
        m_scratch.cells.resize(width);
        fill(r, m_scratch);
        // Sized again because fill may have replaced the cells with a vector of another length,
        // and TakeScratch indexes up to the column count.
        m_scratch.cells.resize(width);
        changed += TakeScratch(r);
    }
    if (newCount > oldCount) {
        beginInsertRows({}, oldCount, newCount - 1);
        for (int r = oldCount; r < newCount; ++r) {
            // A row left for the lazy fill gets its cells when it is first read.
            GridRow row;
            if (written(r)) {
                row.cells.resize(width);
                fill(r, row);
                row.cells.resize(width);
                // A new row written now counts all its cells as changed; one left for the lazy
                // fill counts none.
                changed += columns;
            } else {
                row.id = (*idOf)(r);
            }
            m_rows.push_back(std::move(row));
            m_pending.push_back(written(r) ? 0 : 1);
        }
        endInsertRows();
    }
    return changed;
}

void VisitorGridModel::EnsureWritten(int row) const {
    if (row < 0 || row >= static_cast<int>(m_pending.size()) || !m_pending[static_cast<size_t>(row)]) return;
    // Cleared before LazyFill runs, so that a read of the same row from inside it does not call it
    // again. When LazyFill returns false the old texts stay, and the row is not tried again until
    // a refresh flags it.
    m_pending[static_cast<size_t>(row)] = 0;
    // This reference is held across the LazyFill call, which therefore must not add or remove
    // rows.
    GridRow& r = m_rows[static_cast<size_t>(row)];
    const size_t width = m_columns.size();
    if (r.cells.size() < width) r.cells.resize(width);
    if (!LazyFill) return;
    GridRow fresh;
    fresh.id = r.id;
    fresh.cells.resize(width);
    if (!LazyFill(row, fresh)) return;
    fresh.cells.resize(width);
    // The id set by the refresh wins over whatever the fill wrote, so RowOf and IdAt stay in step
    // with the last refresh.
    fresh.id = r.id;
    r = std::move(fresh);
}

void VisitorGridModel::SetCell(int row, int column, const std::string& markup) {
    if (row < 0 || row >= static_cast<int>(m_rows.size()) || column < 0 ||
        column >= static_cast<int>(m_columns.size()))
        return;
    // The row is filled first; a lazy fill coming later would overwrite the new cell.
    EnsureWritten(row);
    std::string& cell = m_rows[static_cast<size_t>(row)].cells[static_cast<size_t>(column)];
    if (cell == markup) return;
    cell = markup;
    emit dataChanged(index(row, column), index(row, column));
}

void VisitorGridModel::SetHotRow(int row) {
    if (row >= static_cast<int>(m_rows.size())) row = -1;
    if (row == m_hotRow) return;
    const int old = m_hotRow;
    // Set before the signals, because data picks the hover colour by comparing with m_hotRow.
    m_hotRow = row;
    const int last = static_cast<int>(m_columns.size()) - 1;
    if (last < 0) return;
    if (old >= 0) emit dataChanged(index(old, 0), index(old, last), {Qt::BackgroundRole});
    if (row >= 0) emit dataChanged(index(row, 0), index(row, last), {Qt::BackgroundRole});
}

int VisitorGridModel::RowOf(const std::string& id) const {
    // Compares ids row by row and needs no lazy fill, as rows waiting for one already have their
    // current id.
    for (size_t r = 0; r < m_rows.size(); ++r)
        if (m_rows[r].id == id) return static_cast<int>(r);
    return -1;
}

const std::string& VisitorGridModel::IdAt(int row) const {
    if (row < 0 || row >= static_cast<int>(m_rows.size())) return kEmpty;
    return m_rows[static_cast<size_t>(row)].id;
}

const std::string& VisitorGridModel::CellAt(int row, int column) const {
    if (row < 0 || row >= static_cast<int>(m_rows.size()) || column < 0 ||
        column >= static_cast<int>(m_columns.size()))
        return kEmpty;
    EnsureWritten(row);
    return m_rows[static_cast<size_t>(row)].cells[static_cast<size_t>(column)];
}

int VisitorGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int VisitorGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant VisitorGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= static_cast<int>(m_rows.size()) ||
        index.column() >= static_cast<int>(m_columns.size()))
        return {};
    // Reading an id or a hover text does not trigger the lazy fill; the markup and the colours do,
    // as they come from it.
    if (role == MarkupRole || role == Qt::BackgroundRole) EnsureWritten(index.row());
    const GridRow& row = m_rows[static_cast<size_t>(index.row())];
    switch (role) {
        case MarkupRole:
            return QString::fromStdString(row.cells[static_cast<size_t>(index.column())]);
        case IdRole:
            return QString::fromStdString(row.id);
        case Qt::BackgroundRole:
            return FromGridColor(index.row() == m_hotRow ? row.hoverColor : row.color);
        case Qt::ToolTipRole:
            return ToolTip ? ToolTip(index.row(), index.column()) : QVariant();
        default:
            return {};
    }
}

QVariant VisitorGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= static_cast<int>(m_columns.size()))
        return {};
    if (role == Qt::DisplayRole)
        return section == 0 ? QString() : QString::fromStdString(m_columns[section].caption);
    // Row -1 tells the ToolTip callback that the header is asked for.
    if (role == Qt::ToolTipRole) return ToolTip ? ToolTip(-1, section) : QVariant();
    return {};
}

Qt::ItemFlags VisitorGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

}  // namespace Quillmead::Vostrel::VisitorGrid
