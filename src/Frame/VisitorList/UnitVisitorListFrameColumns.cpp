// TVisitorListFrame: the columns, their widths and places, and the sort keys set by header clicks.
#include <QHeaderView>
#include <QMouseEvent>
#include <QTableView>
#include <algorithm>

#include "Common/StringUtil.h"
#include "Frame/VisitorList/UnitVisitorListFrame.h"
#include "Frame/VisitorList/VisitorCellDelegate.h"
#include "Frame/VisitorList/VisitorGridModel.h"
#include "Frame/VisitorList/VisitorListFrameShared.h"
#include "model/VisitorSort.h"
#include "runtime/Loger.h"

using namespace Quillmead::Vostrel;
using namespace Quillmead::Vostrel::VisitorGrid;
using namespace VisitorListFrameShared;

// ================================================================ columns

// ================================================================ columns

void TVisitorListFrame::Init() {
    // The order matters: InitGrid sets the scale that AssignGridCols parses widths with, and the
    // columns must stand before SetSortDelimiterText, which checks the sort captions against
    // m_columns and writes the result back to the config.
    LOG_TRACE("TVisitorListFrame::Init", "in");
    InitGrid();
    GeneralConfig* general = AppConfig::GetGeneralConfig();
    AssignGridCols(general->MinFormGridCol);
    SetGridSize();
    SetSortDelimiterText(general->SortGridTitle);
    SetIsAscend(general->SortAscend);
}

void TVisitorListFrame::InitGrid() {
    m_scale = AppLanguage::GetInstance()->GetSystemScale();
    // A configured period outside 1 to 3600 is pulled to the nearer bound, so 0 becomes 1 and the
    // timer never gets a zero or negative slice.
    const int slice = std::clamp(AppConfig::GetGeneralConfig()->TimerSlice, 1, 3600);
    VisitorListFrameTimer->setInterval(slice * VisitorListRefreshUnitMs());
    m_hoverVisitorId.clear();
}

// Replaces the whole column set from its saved text. Entries that fail to parse are logged rather
// than aborting the load, and a list that yields nothing still gives one blank column, so logical
// column 0 exists for the header calls below.
void TVisitorListFrame::AssignGridCols(const std::string& list) {
    LOG_TRACE("TVisitorListFrame::AssignGridCols", "in");
    std::vector<std::string> errors;
    std::vector<GridColumn> columns = ParseColumnList(list, Scale(), &errors);
    for (const std::string& e : errors) LOG_ERROR("StrToInt catch error", e);
    if (columns.empty())
        columns.push_back(GridColumn{kBlankCaption, static_cast<int>(kBlankWidth * Scale())});
    // The one place a caption becomes a column: the grid addresses columns by what they show.
    for (GridColumn& c : columns)
        c.column = c.caption == kBlankCaption ? VisitorColumn::Count : FindVisitorColumn(c.caption);
    m_columns = columns;
    // Moves and resizes made by code signal back into HeaderSectionMoved and HeaderSectionResized.
    // While this flag is set both return at once; otherwise a half-applied layout would be saved
    // to the config as if the operator had made it.
    m_layouting = true;
    m_model->SetColumns(columns);
    // Undoes any order left in the header by earlier moves, so visual and logical places agree
    // again. Places below `logical` are already settled, so each move only pulls a section
    // leftwards: with logical order 0, 2, 1 on screen, section 1 moves from place 2 to place 1.
    for (int logical = 0; logical < m_header->count(); ++logical) {
        const int visual = m_header->visualIndex(logical);
        if (visual != logical) m_header->moveSection(visual, logical);
    }
    for (size_t i = 0; i < columns.size(); ++i) {
        const int logical = static_cast<int>(i);
        // Width 0 stands for a hidden column; CurrentColumns reports hidden sections the same way,
        // so the state survives saving and loading.
        m_header->setSectionHidden(logical, columns[i].width == 0);
        if (columns[i].width > 0) m_header->resizeSection(logical, columns[i].width);
    }
    m_header->setSectionResizeMode(0, QHeaderView::Fixed);
    m_layouting = false;
    NeedUpdateHeadersIndex = true;
    UpdateVisitorInfoToUI();
    // Measures first, because SetGridSize lays the columns out from the GridSizeItems filled here.
    UpdateHeadersWidth();
    SetGridSize();
}

// Returns the columns in screen order, left to right, with their live widths. m_columns itself
// stays in logical order and keeps the widths it was assigned, so code that needs what the
// operator sees must come through here.
std::vector<GridColumn> TVisitorListFrame::CurrentColumns() const {
    std::vector<GridColumn> out;
    for (int visual = 0; visual < m_header->count(); ++visual) {
        const int logical = m_header->logicalIndex(visual);
        if (logical < 0 || logical >= static_cast<int>(m_columns.size())) continue;
        GridColumn c = m_columns[static_cast<size_t>(logical)];
        c.width = m_header->isSectionHidden(logical) ? 0 : m_header->sectionSize(logical);
        out.push_back(c);
    }
    return out;
}

void TVisitorListFrame::SaveColsToConfig() {
    // Before any columns are assigned, saving would overwrite the stored list with an empty one.
    if (m_columns.empty()) return;
    AppConfig::GetGeneralConfig()->MinFormGridCol = SaveColumnList(CurrentColumns(), Scale());
}

// Lists the captions in screen order, hidden columns included; only the blank column is left out.
std::string TVisitorListFrame::GetAllColumnHeader() const {
    std::vector<std::string> captions;
    for (const GridColumn& c : CurrentColumns())
        if (c.caption != kBlankCaption) captions.push_back(c.caption);
    return StringUtil::JoinDelimitedText(captions, ',', '"', true);
}

int TVisitorListFrame::GetHeaderIndex(const std::string& caption) {
    // The index is rebuilt lazily: AssignGridCols and HeaderSectionMoved only raise the flag, and
    // the next lookup pays for the rebuild.
    if (NeedUpdateHeadersIndex) {
        HeaderIndexes.Rebuild(CurrentColumns());
        NeedUpdateHeadersIndex = false;
    }
    return HeaderIndexes.Find(caption);
}

void TVisitorListFrame::UpdateHeadersWidth() {
    QFont f = m_header->font();
    // Captions are measured in bold whatever weight the header font has at the moment.
    f.setBold(true);
    const QFontMetrics fm(f);
    GridSizeItems = MeasureSizes(CurrentColumns(), Scale(), [&fm](const std::string& caption) {
        return static_cast<double>(fm.horizontalAdvance(QString::fromStdString(caption)));
    });
}

// `widths` is indexed by screen place, matching the order of CurrentColumns, so each entry is
// mapped to its logical section first. Hidden sections and entries of 0 or less are left alone.
void TVisitorListFrame::ApplyColumnWidths(const std::vector<int>& widths) {
    m_layouting = true;
    for (size_t visual = 0; visual < widths.size(); ++visual) {
        const int logical = m_header->logicalIndex(static_cast<int>(visual));
        if (logical < 0 || m_header->isSectionHidden(logical)) continue;
        if (widths[visual] > 0) m_header->resizeSection(logical, widths[visual]);
    }
    m_layouting = false;
}

void TVisitorListFrame::SetGridSize() {
    if (m_columns.empty()) return;
    const int box = Grid->viewport()->width();
    // A viewport without width gives nothing to divide among the columns.
    if (box <= 0) return;
    ApplyColumnWidths(LayoutColumns(CurrentColumns(), GridSizeItems, box, Scale()).widths);
}

void TVisitorListFrame::FixBlankColumnPlace() {
    m_layouting = true;
    const int visual = m_header->visualIndex(0);
    if (visual != 0) m_header->moveSection(visual, 0);
    m_layouting = false;
}

// SortDelimiterText keeps the text as given, while the sort, the header marks and the config take
// only the captions KeptSortCaptions returns for the present columns. `kept` is computed before
// the config is written because Init passes the config's own SortGridTitle as `text`.
void TVisitorListFrame::SetSortDelimiterText(const std::string& text) {
    SortDelimiterText = text;
    const std::vector<std::string> kept = KeptSortCaptions(text, m_columns);
    VisitorSortColumns = kept;
    AppConfig::GetGeneralConfig()->SortGridTitle = StringUtil::JoinDelimitedText(kept, ',', '"', true);
    m_header->SetSortMarks(kept, VisitorSortAscending);
    UpdateVisitorInfoToUI();
}

bool TVisitorListFrame::GetIsAscend() const {
    return VisitorSortAscending;
}

void TVisitorListFrame::SetIsAscend(bool ascending) {
    VisitorSortAscending = ascending;
    AppConfig::GetGeneralConfig()->SortAscend = ascending;
    m_header->SetSortMarks(VisitorSortColumns, ascending);
    UpdateVisitorInfoToUI();
}

// ================================================================ header

void TVisitorListFrame::HeaderSectionMoved(int logical, int newVisual) {
    if (m_layouting) return;
    // The blank column stays leftmost: moving it, or dropping another column in front of it, is
    // put right at once and neither saved nor counted as a move.
    if (logical == 0 || newVisual == 0) {
        FixBlankColumnPlace();
        return;
    }
    NeedUpdateHeadersIndex = true;
    IsColumnMoved = true;
    TimerMoveHeader->start();
    SaveColsToConfig();
}

void TVisitorListFrame::HeaderSectionResized(int logical, int oldSize, int newSize) {
    if (m_layouting) return;
    // Set before the early return below, so that a drag on a fixed edge also ends in
    // FinishHeaderResize and is not taken for a sort click.
    m_pressMoved = true;
    if (logical == 0 || m_header->visualIndex(logical) == m_header->count() - 1) {
        // The blank column and the last column keep their width.
        m_layouting = true;
        m_header->resizeSection(logical, oldSize);
        m_layouting = false;
        return;
    }
    auto it = GridSizeItems.find(m_columns[static_cast<size_t>(logical)].caption);
    const int min = it == GridSizeItems.end() ? 0 : static_cast<int>(it->second.minWidth);
    // A width under the minimum is only noted during the drag; FinishHeaderResize applies the
    // minimum once the button is released.
    if (newSize < min) {
        ColSizeItem.NeedReset = true;
        ColSizeItem.Idx = logical;
        ColSizeItem.ResetWidth = min;
    }
}

bool TVisitorListFrame::HeaderViewportEvent(QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        m_pressMoved = false;
    } else if (event->type() == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(event);
        // After the header has finished its own part (a move ends on this release).
        const QPoint pos = me->position().toPoint();
        // The values are copied out because the event no longer exists when the deferred call
        // runs.
        const Qt::MouseButton button = me->button();
        const Qt::KeyboardModifiers mods = me->modifiers();
        const Qt::MouseButtons others = me->buttons();
        const bool resized = m_pressMoved;
        QTimer::singleShot(0, this, [this, pos, button, mods, others, resized] {
            if (resized)
                FinishHeaderResize();
            else
                HeaderClicked(m_header->logicalIndexAt(pos), button, NoModifier(mods, others & ~button));
        });
    }
    // Never consumes the event, so the header still handles its own presses, drags and releases.
    return false;
}

void TVisitorListFrame::FinishHeaderResize() {
    if (ColSizeItem.NeedReset) {
        ColSizeItem.NeedReset = false;
        if (ColSizeItem.Idx >= 0 && ColSizeItem.Idx < m_header->count()) {
            m_layouting = true;
            m_header->resizeSection(ColSizeItem.Idx, ColSizeItem.ResetWidth);
            m_layouting = false;
        }
    }
    int sum = 0;
    for (int i = 0; i < m_header->count(); ++i)
        if (!m_header->isSectionHidden(i)) sum += m_header->sectionSize(i);
    const int avail = Grid->viewport()->width();
    // Space left on the right goes to the last column on screen: with 760 used of 800, a last
    // column of 120 becomes 160. Columns wider than the viewport are not shrunk.
    if (sum < avail) {
        const int last = m_header->logicalIndex(m_header->count() - 1);
        m_layouting = true;
        m_header->resizeSection(last, m_header->sectionSize(last) + avail - sum);
        m_layouting = false;
    }
    UpdateHeadersWidth();
    if (IsColumnMoved) SetSortDelimiterText(GetSortDelimiterText());
    IsColumnMoved = false;
}

// A plain left click on a new caption appends it as the last key; on an existing key it flips the
// direction, which all keys share. A plain right click removes the key. With keys A,B, a left
// click on C gives A,B,C, and a right click on A then gives B,C.
void TVisitorListFrame::HeaderClicked(int logical, Qt::MouseButton button, bool plain) {
    if (logical < 0) return;
    const std::string caption = m_columns[static_cast<size_t>(logical)].caption;
    std::vector<std::string> keys = StringUtil::SplitDelimitedText(GetSortDelimiterText(), ',', '"', true);
    auto at = std::find(keys.begin(), keys.end(), caption);
    // IsColumnMoved is still set when this release ended a column drag, so dropping a column does
    // not change the sort.
    if (logical != 0 && plain && button == Qt::LeftButton && !IsColumnMoved) {
        if (at == keys.end()) {
            keys.push_back(caption);
        } else {
            VisitorSortAscending = !VisitorSortAscending;
            SetIsAscend(VisitorSortAscending);
        }
    } else if (logical != 0 && plain && button == Qt::RightButton && at != keys.end()) {
        keys.erase(at);
    }
    // Runs for every click on a section, even one that changed no key, so the sort is applied
    // again after a column move too.
    SetSortDelimiterText(StringUtil::JoinDelimitedText(keys, ',', '"', true));
    IsColumnMoved = false;
}
