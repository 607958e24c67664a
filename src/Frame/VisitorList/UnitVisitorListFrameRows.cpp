// TVisitorListFrame: the rows of the refresh and the visitors they show, the selection that
// follows the agent's current visitor, the scroll bar, the channel pictures and the periodic
// resource line of the log.
#include <QHeaderView>
#include <QImageReader>
#include <QScrollBar>
#include <QTableView>
#include <algorithm>

#include "Common/StringUtil.h"
#include "Common/config/FilterConfig.h"
#include "Frame/VisitorList/UnitVisitorListFrame.h"
#include "Frame/VisitorList/VisitorCellDelegate.h"
#include "Frame/VisitorList/VisitorGridModel.h"
#include "Frame/VisitorList/VisitorGridRows.h"
#include "Frame/VisitorList/VisitorListFrameShared.h"
#include "Frame/VisitorList/VisitorViewKeeping.h"
#include "agent/AgentChatCalls.h"
#include "agent/AgentFaces.h"
#include "agent/AgentLookup.h"
#include "agent/AgentModel.h"
#include "model/ProcessInfo.h"
#include "model/Visitor.h"
#include "model/VisitorManager.h"
#include "model/VisitorSort.h"
#include "runtime/Loger.h"
#include "runtime/MsgData.h"
#include "runtime/MsgId.h"
#include "runtime/UiActivity.h"
#include "ui/CommonUi.h"

using namespace Quillmead::Vostrel;
using namespace Quillmead::Vostrel::VisitorGrid;
using namespace VisitorListFrameShared;

// ================================================================ rows

void TVisitorListFrame::SetAgentCurVisitor(Visitor* v) {
    if (CurrentAgentFaces()) CurrentAgentFaces().chat->SetCurVisitor(v);
}

Visitor* TVisitorListFrame::VisitorOfRow(int modelRow) const {
    // Goes through the id on every call instead of the pointers in m_rowVisitors, so a row whose
    // visitor the agent no longer knows gives null.
    const std::string& id = m_model->IdAt(modelRow);
    if (id.empty() || !CurrentAgentFaces()) return nullptr;
    return CurrentAgentFaces().lookup->GetVisitorByID(id);
}

int TVisitorListFrame::ShownCount() const {
    return m_model->rowCount();
}

std::vector<std::string> TVisitorListFrame::ShownIds() const {
    std::vector<std::string> ids;
    for (const GridRow& r : m_model->Rows()) ids.push_back(r.id);
    return ids;
}

void TVisitorListFrame::UpdateSearchCols() {
    // Rebuilt from the current columns, leaving out those of no width, so a search does not match
    // text the operator cannot see.
    m_searchColumns.clear();
    for (const GridColumn& c : CurrentColumns()) {
        if (c.width <= 0) continue;
        const VisitorColumn column = c.column;
        if (column == VisitorColumn::Count || IsUnsearchedColumn(column)) continue;
        m_searchColumns.push_back(static_cast<int>(column));
    }
}

void TVisitorListFrame::SetSearch(const std::string& text) {
    const std::string t = StringUtil::Trim(text);
    // The columns are renewed even when the text is unchanged, because they may have been shown or
    // hidden since; the return below then skips the refresh. Trimming makes " ab " and "ab" the
    // same search.
    if (!t.empty()) UpdateSearchCols();
    if (t == m_search) return;
    // Both copies are set before the refresh: UpdateVisitorInfoToUI filters by m_search, and the
    // delegate has its own for drawing.
    m_search = t;
    m_delegate->search = QString::fromStdString(t);
    UpdateVisitorInfoToUI();
    Grid->viewport()->update();
}

ShowOptions TVisitorListFrame::CurrentShowOptions() const {
    // Read from the settings on every call and not cached, which lets QuietSinceLastRefresh notice
    // a changed filter by comparing two results.
    ShowOptions options;
    const FilterConfig* filter = AppConfig::GetFilterConfig();
    options.viewWaitFor = filter->ViewWaitFor;
    options.viewSurfer = filter->ViewSurfer;
    options.viewChatWithOthers = filter->ViewChatWithOthers;
    options.viewOffline = filter->ViewOffline;
    options.waitForCnt = AppConfig::GetGeneralConfig()->WaitForCnt;
    return options;
}

// What every refresh tells: the flash and sound state on the bus, the grid's redraw queue
// emptied, and every tenth time the count of visitors listed.
void TVisitorListFrame::AnnounceRefresh(const AgentFaces& agent, bool flashOn, size_t listed) {
    auto flash = std::make_shared<CNormalBoolData>(MSG_FLASH_AND_PLAY_SOUND, flashOn);
    CMsgCenter::GetInstance()->SendMsg(MSG_FLASH_AND_PLAY_SOUND, flash);
    if (agent.model->GridUpdateList) agent.model->GridUpdateList->Clear();
    // Ten calls raise the counter from 0 to 10; the eleventh writes the line and starts again at
    // 0.
    if (m_refreshCount < 10) {
        ++m_refreshCount;
    } else {
        LOG_INFO("TVisitorListFrame::GetShowVisitors",
                 "GetShowVisitors VisitorCnt:" + std::to_string(listed));
        m_refreshCount = 0;
    }
}

void TVisitorListFrame::UpdateVisitorInfoToUI() {
    const AgentFaces agent = CurrentAgentFaces();
    // While the frame is being made its columns are set without rows: the first refresh comes
    // from the owner's start-up or the timer, once the other panes exist.
    if (!m_ready || IsAgentStopping()) return;
    // Cleared before anything can return or fail, so an unfinished refresh is never taken for a
    // quiet one. NoteQuietState sets it again at the end.
    m_quiet.valid = false;
    // The owner is told even without an agent, so whatever it updates on a refresh still follows.
    if (!agent) {
        if (OnRefreshed) OnRefreshed();
        return;
    }
    const ShowOptions options = CurrentShowOptions();
    std::vector<VisitorColumn> columns;
    for (int c : m_searchColumns) columns.push_back(static_cast<VisitorColumn>(c));
    const QString needle = QString::fromStdString(m_search);
    // Without a search every visitor passes, as the search test would tell.
    const bool searching = !needle.trimmed().isEmpty();
    ShowResult shown = GetShowVisitors(agent, options, [&](const Visitor* v) {
        return searching ? SearchVisitorIsShow(v, columns, needle) : v != nullptr;
    });

    AnnounceRefresh(agent, shown.flash, shown.shown.size());
    // Stored before the resource line, which prints it, and used later by QuietRefresh as the
    // count to announce.
    m_shown = static_cast<int>(shown.shown.size());
    PrintResourceUsageInfo();
    VisitorInfoToGrid(shown.shown);
    if (OnRefreshed) OnRefreshed();
    // Visitors are removed after the grid has taken its new rows, so the rows are not built while
    // the visitors they come from are disappearing.
    DeleteVisitors(shown.deletable);
    NoteQuietState(agent, shown.flash, !shown.deletable.empty());
}

void TVisitorListFrame::NoteQuietState(const AgentFaces& agent, bool flash, bool deleted) {
    QuietState& q = m_quiet;
    // A refresh that removed visitors does not count as quiet, so the next tick does the full
    // work. Everything else noted here is an input of the refresh: a new input has to be added
    // both here and in QuietSinceLastRefresh.
    q.valid = !deleted;
    q.agent = agent.model;
    q.visitors = agent.model->VisitorMap.size();
    q.current = agent.lookup->GetCurVisitor();
    q.options = CurrentShowOptions();
    q.search = m_search;
    q.searchColumns = m_searchColumns;
    q.captions.clear();
    for (const GridColumn& c : m_columns) q.captions.push_back(c.caption);
    q.sortColumns = VisitorSorter::ResolveColumns(VisitorSortColumns);
    q.ascending = VisitorSortAscending;
    q.language = AppConfig::GetGeneralConfig()->iLanguage;
    q.flash = flash;
    // Last: what the refresh itself sent on the bus is no change.
    q.activity = UiActivity::Count();
}

bool TVisitorListFrame::QuietSinceLastRefresh(const AgentFaces& agent) const {
    const QuietState& q = m_quiet;
    // One difference is enough to ask for a full refresh. The validity comes first, then the
    // activity count, which catches changes that the single values below do not show. The sizes of
    // the caption lists are compared here so that the loop below can index both.
    if (!q.valid || q.activity != UiActivity::Count() || q.agent != agent.model ||
        q.visitors != agent.model->VisitorMap.size() || q.current != agent.lookup->GetCurVisitor() ||
        !(q.options == CurrentShowOptions()) || q.search != m_search || q.searchColumns != m_searchColumns ||
        q.ascending != VisitorSortAscending || q.language != AppConfig::GetGeneralConfig()->iLanguage ||
        q.captions.size() != m_columns.size())
        return false;
    for (size_t c = 0; c < m_columns.size(); ++c)
        if (q.captions[c] != m_columns[c].caption) return false;
    const std::vector<VisitorColumn> sort = VisitorSorter::ResolveColumns(VisitorSortColumns);
    if (sort != q.sortColumns) return false;
    // Sorted by a value that runs with the clock, the order may change by itself.
    for (VisitorColumn c : sort)
        if (c == VisitorColumn::WaitDuration || c == VisitorColumn::ServiceDuration ||
            c == VisitorColumn::Timeout)
            return false;
    return true;
}

void TVisitorListFrame::RefreshOnTick() {
    const AgentFaces agent = CurrentAgentFaces();
    if (!m_ready || IsAgentStopping()) return;
    // Without an agent the full path is taken, which then only tells the owner.
    if (agent && QuietSinceLastRefresh(agent))
        QuietRefresh();
    else
        UpdateVisitorInfoToUI();
}

// Repeats what a refresh shows without filtering, sorting or removing anybody: the flash state,
// the count and the rows are those of the last one. It may only follow a successful
// QuietSinceLastRefresh, since it reuses the agent and the visitor pointers without checking them.
void TVisitorListFrame::QuietRefresh() {
    const AgentFaces agent = CurrentAgentFaces();
    AnnounceRefresh(agent, m_quiet.flash, static_cast<size_t>(m_shown));
    PrintResourceUsageInfo();
    // A copy is needed because VisitorInfoToGrid clears m_rowVisitors before it reads the list it
    // was given; passing the member itself would empty that list.
    m_quietRows = m_rowVisitors;
    VisitorInfoToGrid(m_quietRows, true);
    if (OnRefreshed) OnRefreshed();
    // Counted again after the announcement and the owner's callback, so that their own activity
    // does not make the next tick a full refresh.
    m_quiet.activity = UiActivity::Count();
}

// r is the row counted from 0 and is needed for the hover star. Column 0 holds the star whatever
// its kind; the others are written as text from m_columnKinds and m_cellContext, which
// VisitorInfoToGrid prepares first. Both colours are stored, so hovering needs no new calculation.
void TVisitorListFrame::FillGridRow(Visitor* v, int r, GridRow& row) {
    row.id = v->id;
    for (size_t c = 0; c < m_columns.size(); ++c) {
        if (c == 0)
            row.cells[c] = StarCell(*v, r == m_hoverRow);
        else
            CellTextTo(v, m_columnKinds[c], m_cellContext, row.cells[c]);
    }
    row.color = VisitorRowColor(*v, false);
    row.hoverColor = VisitorRowColor(*v, true);
}

void TVisitorListFrame::UpdateRunningWaits(const std::vector<Visitor*>& shown, bool quiet) {
    const int64_t now = CurrentAgentFaces() ? CurrentAgentFaces().lookup->GetServerTimestamp() : 0;
    bool timedOut = false;
    // On a quiet tick the list built by the last full pass is enough, since visitors outside it
    // have no wait to run. A full pass updates everybody shown and builds the list anew.
    if (quiet) {
        for (Visitor* v : m_timedVisitors) UpdateWaitTime(v, now, timedOut);
        return;
    }
    m_timedVisitors.clear();
    for (Visitor* v : shown) {
        UpdateWaitTime(v, now, timedOut);
        // Without a chat, a wait or an awaited reply the wait is none, whatever the clock says.
        if (v->currentChat || v->state == VisitorState::Waiting || v->awaitingReply)
            m_timedVisitors.push_back(v);
    }
}

void TVisitorListFrame::VisitorInfoToGrid(const std::vector<Visitor*>& shown, bool quiet) {
    try {
        // The visitors in view before the rebuild, by their offset from the top of the view.
        const int oldCount = m_model->rowCount();
        const int top = TopRow();
        const int visible = VisibleRows();
        {
            // Rows count from 1 here and from 0 in the model. With top 5, 10 visible and 12 rows,
            // last is min(15, 13) - 1 = 12, so rows 5 to 12 get the offsets 0 to 7. ResetTopRow
            // uses them below to keep the view in place.
            const int last = std::min(top + visible, oldCount + 1) - 1;
            m_topRowOffsets.clear();
            for (int r = std::max(1, top), k = 0; r <= last; ++r, ++k)
                m_topRowOffsets[m_model->IdAt(r - 1)] = k;
        }
        m_cellContext.agent = CurrentAgentFaces();
        // Copied in step with m_columns, because FillGridRow uses one index for both.
        m_columnKinds.clear();
        for (const GridColumn& c : m_columns) m_columnKinds.push_back(c.column);
        // The running waits are the sort's values of the next refresh: kept for every listed
        // visitor, written as text only for the rows written now.
        if (std::find(m_columnKinds.begin(), m_columnKinds.end(), VisitorColumn::WaitDuration) !=
            m_columnKinds.end())
            UpdateRunningWaits(shown, quiet);
        else
            m_timedVisitors.clear();
        const int count = static_cast<int>(shown.size());
        const std::function<const std::string&(int)> idOf = [&shown](int r) -> const std::string& {
            return shown[static_cast<size_t>(r)]->id;
        };
        // The rows of the view and a screen on either side are written now, the rest when read.
        const int first = std::max(0, top - 1 - visible);
        const int last = top - 1 + 2 * visible;
        const int oldRows = m_model->rowCount();
        // The same visitors in the same rows as at the last refresh, and none of them freed and
        // another made in its place (that changes the order's generation): the rows keep their ids.
        const uint64_t generation = VisitorManager::GetInstance()->OrderGeneration();
        // Pointers are compared, and only over the rows both lists have: going from 5 to 7 rows
        // compares the first 5. The size test makes sure m_rowVisitors really describes the rows
        // in the model.
        const bool idsKept =
            generation == m_rowsGeneration && oldRows == static_cast<int>(m_rowVisitors.size()) &&
            std::equal(shown.begin(), shown.begin() + std::min(count, oldRows), m_rowVisitors.begin());
        // Emptied before the refresh and filled after it. If Refresh throws, the list stays empty,
        // no longer matches a grid with rows, and the next refresh does not keep the ids.
        m_rowVisitors.clear();
        m_model->Refresh(
            count, idOf, first, last,
            [&](int r, GridRow& row) { FillGridRow(shown[static_cast<size_t>(r)], r, row); }, idsKept);
        m_rowVisitors = shown;
        m_rowsGeneration = generation;
        if (count != oldRows) UpdateScrollBar();
        RestoreGridQueueSelectRow();
        // Restoring the selection can scroll the view, so the top row is read after it and the
        // scroll position is set last. The result counts from 1, the scroll bar from 0.
        const int newTop = ResetTopRow(m_topRowOffsets, count, idOf, TopRow(), visible);
        Grid->verticalScrollBar()->setValue(newTop - 1);
    } catch (const std::exception& e) {
        LOG_ERROR("TMainForm::VisitorInfoToGrid catch error", e.what());
    }
}

void TVisitorListFrame::SelectModelRow(int row) {
    QItemSelectionModel* sel = Grid->selectionModel();
    if (row < 0) {
        sel->clearSelection();
        return;
    }
    const QModelIndex index = m_model->index(row, 0);
    // Leaves early if the row is already selected and current, so repeated refreshes do not set
    // the current index again and scroll to it.
    if (sel->isRowSelected(row, {}) && sel->currentIndex().row() == row) return;
    sel->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TVisitorListFrame::RestoreGridQueueSelectRow() {
    const AgentFaces agent = CurrentAgentFaces();
    if (!agent) return;
    Visitor* cur = agent.lookup->GetCurVisitor();
    // The agent's current visitor leads and the selection follows. Its row is selected if listed;
    // the first listed visitor takes over only when there is no current one or the agent no longer
    // knows it.
    if (cur) {
        const int row = m_model->RowOf(cur->id);
        if (row >= 0) {
            SelectModelRow(row);
            return;
        }
        // Hidden by the search or a filter, but still a visitor of the agent: it stays the
        // operator's chat; only its row is not shown.
        if (agent.lookup->GetVisitorByID(cur->id) == cur) {
            Grid->selectionModel()->clearSelection();
            return;
        }
    }
    // With no rows there is nobody to fall back on, so a current visitor the agent no longer knows
    // is dropped.
    if (m_model->rowCount() < 1) {
        if (cur) agent.chat->SetCurVisitor(nullptr);
        return;
    }
    Visitor* first = VisitorOfRow(0);
    // The agent is told only if the visitor really changes; the row is selected either way.
    if (first != cur) agent.chat->SetCurVisitor(first);
    SelectModelRow(0);
}

void TVisitorListFrame::UpdateCurVisitor() {
    const AgentFaces agent = CurrentAgentFaces();
    Visitor* cur = agent ? agent.lookup->GetCurVisitor() : nullptr;
    if (!cur) return;
    // A current visitor without a row leaves the selection as it is; clearing it is left to
    // RestoreGridQueueSelectRow.
    const int row = m_model->RowOf(cur->id);
    if (row >= 0) SelectModelRow(row);
}

std::string TVisitorListFrame::GetCellString(int row, const std::string& caption) const {
    // Rows count from 1 here: row 1 reads model row 0, and 0 or a row past the end gives an empty
    // text.
    if (row < 1 || row > m_model->rowCount()) return {};
    // Searched from the back, so of two columns with the same caption the later one answers.
    for (size_t c = m_columns.size(); c-- > 0;)
        if (m_columns[c].caption == caption) return m_model->CellAt(row - 1, static_cast<int>(c));
    return {};
}

void TVisitorListFrame::DeleteVisitors(const std::vector<std::string>& ids) {
    const AgentFaces agent = CurrentAgentFaces();
    if (!agent || ids.empty()) return;
    // The pointers are collected before Remove, while the ids can still be looked up. The second
    // loop works by id and covers every id given, including those for which no visitor was found.
    std::vector<Visitor*> leaving;
    for (const std::string& id : ids)
        if (Visitor* v = agent.lookup->GetVisitorByID(id)) leaving.push_back(v);
    VisitorManager::GetInstance()->Remove(leaving);
    for (const std::string& id : ids) agent.chat->RemoveFinishedVisitor(id);
}

void TVisitorListFrame::PrintResourceUsageInfo() {
    if (m_resourceCounter % 100 == 0) {
        const double load = GetMemoryLoad();
        const int32_t rss = GetWorkingSetKB();
        const int32_t gdi = GetGdiObjectCount();
        char text[256];
        std::snprintf(
            text, sizeof text,
            "The rate of memory utilization is :(%f %%),The memory usage of Vostrel is :(%ld)KB,The gdi "
            "count of Vostrel is :(%d), Total visitors:(%d), Need Show visitors:(%d)",
            load, static_cast<long>(rss), static_cast<int>(gdi),
            CurrentAgentFaces() ? static_cast<int>(CurrentAgentFaces().model->VisitorMap.size()) : 0,
            m_shown);
        LOG_INFO("System info", text);
        m_resourceCounter = 1;
    }
    ++m_resourceCounter;
}

// ================================================================ scrolling

int TVisitorListFrame::TopRow() const {
    // The bar's value is taken as a number of rows, which holds while the view scrolls by item;
    // value 0 means row 1 is on top.
    return Grid->verticalScrollBar()->value() + 1;
}

int TVisitorListFrame::VisibleRows() const {
    const int h = Grid->verticalHeader()->defaultSectionSize();
    // Whole rows only: a height of 250 with rows of 24 gives 10. The result is at least 1, so
    // paging and the range of rows written never shrink to nothing.
    return h > 0 ? std::max(1, Grid->viewport()->height() / h) : 1;
}

void TVisitorListFrame::UpdateScrollBar() {
    // The view's own bar follows the rows; one wheel step is three rows.
    Grid->verticalScrollBar()->setSingleStep(1);
    // Depends on the height of the view, so it is right for the size at the time of the call.
    Grid->verticalScrollBar()->setPageStep(VisibleRows());
}

// ================================================================ channel pictures

void TVisitorListFrame::AddChannelImage(const std::string& name, const std::string& path) {
    QImageReader reader(QString::fromStdString(path));
    // The size is asked for before the picture is decoded, so an oversized one is refused without
    // the memory for its pixels. A picture that does not tell its size is refused too.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > 4096 || size.height() > 4096) {
        LOG_WARN("TVisitorListFrame::AddChannelImage", "not a usable picture: " + name);
        return;
    }
    // Has to be set before read. The ratio is kept within 36 by 36: 100 by 50 becomes 36 by 18,
    // and with the pixel ratio of 2.0 below it takes up 18 by 9 on screen.
    reader.setScaledSize(size.scaled(36, 36, Qt::KeepAspectRatio));
    const QImage image = reader.read();
    if (image.isNull()) {
        LOG_WARN("TVisitorListFrame::AddChannelImage", "not a usable picture: " + name);
        return;
    }
    QPixmap pm = QPixmap::fromImage(image);
    pm.setDevicePixelRatio(2.0);
    int index;
    // A known name keeps its index and has its picture replaced, so whatever refers to that index
    // shows the new one. A new name takes the next number.
    auto it = m_channelImages.find(name);
    if (it != m_channelImages.end()) {
        index = it->second;
    } else {
        index = m_nextChannelImage++;
        m_channelImages[name] = index;
    }
    m_delegate->extraPictures.insert(index, pm);
    Grid->viewport()->update();
}

void TVisitorListFrame::RemoveChannelImage(const std::string& name) {
    auto it = m_channelImages.find(name);
    if (it == m_channelImages.end()) return;
    // The picture goes by index and the name after it. The index is not given back: adding the
    // same name again takes a new number from m_nextChannelImage.
    m_delegate->extraPictures.remove(it->second);
    m_channelImages.erase(it);
}

bool TVisitorListFrame::HasChannelImage(const std::string& name) const {
    return m_channelImages.count(name) != 0;
}
