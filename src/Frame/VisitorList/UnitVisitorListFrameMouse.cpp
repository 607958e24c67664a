// TVisitorListFrame: clicks, double-clicks, the hover row and the mouse on the grid, and the
// step to the next visitor chatting with the operator.
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QTableView>
#include <map>

#include "Frame/VisitorList/OperatorRightsCheck.h"
#include "Frame/VisitorList/UnitVisitorListFrame.h"
#include "Frame/VisitorList/VisitorCellDelegate.h"
#include "Frame/VisitorList/VisitorGridModel.h"
#include "Frame/VisitorList/VisitorListFrameShared.h"
#include "agent/AgentFaces.h"
#include "agent/AgentLookup.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "runtime/Loger.h"

using namespace Quillmead::Vostrel;
using namespace Quillmead::Vostrel::VisitorGrid;
using namespace VisitorListFrameShared;

// ================================================================ interaction

void TVisitorListFrame::GridClickCell(int row, int logical) {
    // A left click has already let the view move its selection. Where the click does not choose a
    // visitor, UpdateCurVisitor puts the selection back on the row of the agent's current visitor.
    const AgentFaces agent = CurrentAgentFaces();
    Visitor* v = VisitorOfRow(row);
    if (!agent || !v) {
        UpdateCurVisitor();
        return;
    }
    // The test uses the visual position, so it is the leftmost column as displayed that toggles
    // the star, and only for a visitor chatting with the operator. Such a click leaves the current
    // visitor unchanged.
    if (m_header->visualIndex(logical) == 0 && v->IsChattingWithMe(false)) {
        ToggleVisitorStar(v->id);
        UpdateCurVisitor();
        return;
    }
    // The agent is told first because UpdateCurVisitor reads the current visitor back from it to
    // find the row.
    SetAgentCurVisitor(v);
    UpdateCurVisitor();
}

void TVisitorListFrame::GridDblClickCell(int row) {
    const AgentFaces agent = CurrentAgentFaces();
    Visitor* v = VisitorOfRow(row);
    if (!agent || !v) return;
    // The state chooses the command: browsing invites if the right is held, waiting accepts, an
    // offered transfer is answered. In other states action stays null and the double-click does
    // nothing.
    QAction* action = nullptr;
    if (v->state == VisitorState::Browsing && AdminOrHoldsRight(agent, kRightInvite))
        action = m_actions.InviteChat;
    else if (v->state == VisitorState::Waiting)
        action = m_actions.AcceptChat;
    else if (v->state == VisitorState::TransferOffered)
        action = m_actions.RespondTransfer;
    if (action && action->isEnabled()) action->trigger();
}

// The hover look is decided by comparing with m_hoverRow, so callers update that member before
// calling. They may pass -1, for example for an old hover row that did not exist; without a
// visitor nothing is written.
void TVisitorListFrame::RefreshStarCell(int row) {
    Visitor* v = VisitorOfRow(row);
    if (!v) return;
    m_model->SetCell(row, 0, StarCell(*v, row == m_hoverRow));
}

void TVisitorListFrame::GridMouseMove(const QPoint& pos) {
    const int row = Grid->rowAt(pos.y());
    const int logical = Grid->columnAt(pos.x());
    Visitor* v = VisitorOfRow(row);
    // The hot row is set on every move, even within one row, so a row whose visitor has left loses
    // its highlight without the mouse changing rows.
    m_model->SetHotRow(v ? row : -1);
    if (row != m_hoverRow) {
        const int old = m_hoverRow;
        if (row >= 0) {
            // The row and the id change together and the owner is told before the star is redrawn.
            // Below the last row, m_hoverRow becomes -1 but the id is kept.
            m_hoverRow = row;
            m_hoverVisitorId = v ? v->id : std::string();
            if (OnMenuVisitor) OnMenuVisitor(m_hoverVisitorId);
            RefreshStarCell(row);
        } else {
            m_hoverRow = -1;
        }
        // Done after m_hoverRow has changed, so the row left behind is drawn without the hover
        // star.
        RefreshStarCell(old);
    }
    const AgentFaces agent = CurrentAgentFaces();
    Visitor* hover =
        agent && !m_hoverVisitorId.empty() ? agent.lookup->GetVisitorByID(m_hoverVisitorId) : nullptr;
    // The hand cursor appears under the same conditions that make GridClickCell toggle the star,
    // so the two tests have to be changed together.
    if (logical >= 0 && m_header->visualIndex(logical) == 0 && hover && hover->IsChattingWithMe(false))
        Grid->viewport()->setCursor(Qt::PointingHandCursor);
    else
        Grid->viewport()->unsetCursor();
}

// m_hoverVisitorId is kept on purpose of the menu: the mouse leaves the grid to reach it, and its
// items still act on that id.
void TVisitorListFrame::GridMouseLeave() {
    m_model->SetHotRow(-1);
    const int old = m_hoverRow;
    m_hoverRow = -1;
    RefreshStarCell(old);
    Grid->viewport()->unsetCursor();
}

bool TVisitorListFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Grid->viewport()) {
        switch (event->type()) {
            case QEvent::MouseMove:
                GridMouseMove(static_cast<QMouseEvent*>(event)->position().toPoint());
                break;
            case QEvent::Leave:
                GridMouseLeave();
                break;
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                // The right button opens the menu; it never moves the selection.
                if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) return true;
                break;
            case QEvent::MouseButtonRelease:
                // The result decides whether the grid sees the release: true swallows it once the
                // menu has opened, false lets it through.
                return GridMouseUp(static_cast<QMouseEvent*>(event), false);
            default:
                break;
        }
    } else if (watched == m_header->viewport()) {
        HeaderViewportEvent(event);
    }
    return QWidget::eventFilter(watched, event);
}

bool TVisitorListFrame::GridMouseUp(QMouseEvent* event, bool onHeader) {
    (void)onHeader;
    const int row = Grid->rowAt(event->position().toPoint().y());
    const int logical = Grid->columnAt(event->position().toPoint().x());
    if (logical < 0) return false;
    bool handled = false;
    // The right button is masked out of the held buttons, so the click that opens the menu does
    // not count against itself. The menu also needs an agent that has a current visitor.
    if (row >= 0 && event->button() == Qt::RightButton &&
        NoModifier(event->modifiers(), event->buttons() & ~Qt::RightButton) && CurrentAgentFaces() &&
        CurrentAgentFaces().lookup->GetCurVisitor()) {
        // The menu acts on the visitor under the mouse.
        Visitor* v = VisitorOfRow(row);
        m_hoverRow = row;
        // The id has to be set before popup, which emits aboutToShow and so runs
        // UpdatePopupMenuItems for this visitor. popup returns at once; the chosen item runs later
        // from the event loop.
        m_hoverVisitorId = v ? v->id : std::string();
        if (OnMenuVisitor) OnMenuVisitor(m_hoverVisitorId);
        PopupMenuVisitorList->popup(Grid->viewport()->mapToGlobal(event->position().toPoint()));
        handled = true;
    }
    // A column move is acted on once, when the button is released over a column, and the flag is
    // then cleared.
    if (IsColumnMoved) SetSortDelimiterText(GetSortDelimiterText());
    IsColumnMoved = false;
    return handled;
}

void TVisitorListFrame::DealNextOrPrevChattingWithMeVisitor() {
    const AgentFaces agent = CurrentAgentFaces();
    const int idCol = GetHeaderIndex(VisitorColumnCaption(VisitorColumn::Id));
    if (idCol < 0 || idCol >= m_header->count()) {
        LOG_WARN("GoToNextOrPreChatMeVisitor", "The colID  is out of limit : " + std::to_string(idCol));
        return;
    }
    if (!agent) return;
    std::map<int, std::vector<int>> byWait;
    for (int r = 0; r < m_model->rowCount(); ++r) {
        Visitor* v = VisitorOfRow(r);
        if (!v || !v->currentChat || !agent.lookup->IsVisitorChattingWithMe(v)) continue;
        const int64_t t = v->currentChat->GetWaitingSince();
        // Rows are grouped by how long they have waited; an unset start counts as 0. With the
        // server at 1000, starts of 940 and 990 give keys 60 and 10. The map is ordered by key, so
        // rbegin below yields the group at 60.
        const int key = t > 0 ? static_cast<int>(agent.lookup->GetServerTimestamp() - t) : 0;
        byWait[key].push_back(r);
    }
    if (byWait.empty()) {
        LOG_DEBUG("GoToNextOrPreChatMeVisitor", "The RowIndexs is empty");
        return;
    }
    const std::vector<int>& longest = byWait.rbegin()->second;
    const QModelIndexList selected = Grid->selectionModel()->selectedRows();
    const int s = selected.isEmpty() ? -1 : selected.first().row();
    // Steps through the group and wraps round: with rows 2, 5 and 9 and row 5 selected the target
    // is 9; with 9 selected no row is greater and the first, 2, remains. Without a selection s is
    // -1 and the first row is taken.
    int target = longest.front();
    for (int r : longest)
        if (r > s) {
            target = r;
            break;
        }
    SetAgentCurVisitor(VisitorOfRow(target));
    UpdateCurVisitor();
}
