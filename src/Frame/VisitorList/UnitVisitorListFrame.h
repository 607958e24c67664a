#pragma once
// The visitor list of the main window: a grid of the agent's visitors with caption-addressed
// columns the operator moves and sizes, sort keys set by header clicks, the search filter and
// its red matches, the list filters, selection that follows the agent's current visitor, the
// row menu and the view kept across the refresh that runs every TimerSlice seconds. The list
// keeps visitor ids, never visitors: every use looks the visitor up anew.
//
// Its files: UnitVisitorListFrame.cpp (construction, messages, scale and refresh period),
// UnitVisitorListFrameColumns.cpp (columns, widths, header clicks and sort keys),
// UnitVisitorListFrameRows.cpp (the refresh's rows, selection, scrolling, channel pictures),
// UnitVisitorListFrameMouse.cpp (clicks, hover and the next chatting visitor),
// UnitVisitorListFrameMenu.cpp (the row menu, the star and the copy commands);
// VisitorListFrameShared.h holds what they share.

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Frame/VisitorList/VisitorGridColumns.h"
#include "Frame/VisitorList/VisitorGridRows.h"
#include "runtime/MsgCenter.h"

class QAction;
class QMenu;
class QTableView;

namespace Quillmead::Vostrel {
struct AgentFaces;
class Visitor;
namespace VisitorGrid {
class VisitorGridModel;
struct GridRow;
class VisitorCellDelegate;
class VisitorGridHeader;
}  // namespace VisitorGrid
}  // namespace Quillmead::Vostrel

// The chat toolbar's actions the row menu and a double-click run (any may be null: its item
// stays disabled). The toolbar reads the visitor of a menu command from OnMenuVisitor.
struct VisitorMenuActions {
    QAction* AcceptChat = nullptr;
    QAction* CloseChat = nullptr;
    QAction* InviteChat = nullptr;
    QAction* InitiateChat = nullptr;
    QAction* TransferChat = nullptr;
    QAction* RespondTransfer = nullptr;
    QAction* AskForSynergy = nullptr;
    QAction* ExitSynergyChat = nullptr;
    QAction* MonitorOperator = nullptr;
    QAction* UnMonitorOperator = nullptr;
    QAction* InsertChat = nullptr;
    QAction* ExitInsert = nullptr;
    QAction* InterceptChat = nullptr;
    QAction* CloseOperator = nullptr;
};

class TVisitorListFrame : public QWidget, public IMsgBase {
public:
    explicit TVisitorListFrame(QWidget* owner = nullptr);
    ~TVisitorListFrame() override;

    void Notify(const std::shared_ptr<CData>& data) override;

    // ---- columns and sort keys
    void Init();
    void InitGrid();
    void AssignGridCols(const std::string& list);
    void SaveColsToConfig();
    std::string GetAllColumnHeader() const;
    std::string GetSortDelimiterText() const { return SortDelimiterText; }
    void SetSortDelimiterText(const std::string& text);
    bool GetIsAscend() const;
    void SetIsAscend(bool ascending);
    int GetHeaderIndex(const std::string& caption);  // logical column, -1 when none
    void UpdateHeadersWidth();
    void SetGridSize();
    void InitLanguage();

    // ---- rows
    // Refiles every visitor, lists them and writes the rows in view.
    void UpdateVisitorInfoToUI();
    // The timer's refresh: while nothing that may change a visitor has happened since the last
    // refresh (no task from another thread, no input; the same visitors, options,
    // search, columns and a sort that does not follow the clock), only the rows in view and the
    // running waits are written again; otherwise UpdateVisitorInfoToUI.
    void RefreshOnTick();
    // The cell text of grid row `row` (1 = first visitor) under the caption; "" for a bad row
    // or a caption no column has.
    std::string GetCellString(int row, const std::string& caption) const;
    void UpdateCurVisitor();
    int ShownCount() const;
    std::vector<std::string> ShownIds() const;

    // ---- search
    void SetSearch(const std::string& text);
    std::string SearchText() const { return m_search; }

    // ---- interaction
    void DealNextOrPrevChattingWithMeVisitor();
    void AdjustForScale(float scale);
    void ApplyTimerSlice();
    void SetChatActions(const VisitorMenuActions& actions);

    // ---- row menu
    void UpdatePopupMenuItems();  // the state by the menu visitor, before the menu shows
    void UpdateMenuVisibility();  // the items by the operator's rights
    void ToggleVisitorStar(const std::string& vid);
    std::string MenuVisitorId() const { return m_hoverVisitorId; }

    // ---- scrolling
    void UpdateScrollBar();
    int TopRow() const;       // 1 = first visitor row
    int VisibleRows() const;  // whole rows in view

    // Channel pictures by name (an MD5 text), loaded from a file.
    void AddChannelImage(const std::string& name, const std::string& path);
    void RemoveChannelImage(const std::string& name);
    bool HasChannelImage(const std::string& name) const;

    // Run after every refresh of the list (the owner rebuilds the title bar's queue lists).
    std::function<void()> OnRefreshed;
    // Run on every tick of the refresh timer, after the list's own refresh (the owner lets the
    // chat pane's strip count the current chat's duration on).
    std::function<void()> OnTimerTick;
    // The visitor of the row under the mouse, for the toolbar's menu commands.
    std::function<void(const std::string& vid)> OnMenuVisitor;
    // Runs a chat action chosen in the row menu, for the menu's visitor (told by OnMenuVisitor
    // just before); unset, the action is triggered as from anywhere else.
    std::function<void(QAction* action)> OnRunMenuAction;
    // The number of waiting visitors (the title bar's), for the accept-longest item.
    std::function<int()> WaitingVisitorCount;
    // Opens the black-list page for the visitor (the owner shows the window).
    std::function<void(const std::string& vid)> OnAddToBlackList;

    QTimer* VisitorListFrameTimer = nullptr;
    QTableView* Grid = nullptr;
    QMenu* PopupMenuVisitorList = nullptr;
    QAction* MenuItemAcceptWaitForLongerVisitor = nullptr;
    QAction* MenuItemMarkStar = nullptr;
    QAction* MenuItemInviteChat = nullptr;
    QAction* MenuItemInitiateChat = nullptr;
    QAction* MenuItem5 = nullptr;
    QAction* MenuItemTransfer = nullptr;
    QAction* MenuItemAskForSynergy = nullptr;
    QAction* MenuItemMonitorOperator = nullptr;
    QAction* MenuItemInsertChat = nullptr;
    QAction* MenuItemInterceptChat = nullptr;
    QAction* MenuItemCloseOperator = nullptr;
    QAction* MenuItem13 = nullptr;
    QAction* MenuItemCloseChat = nullptr;
    QAction* MenuItemCopyChatID = nullptr;
    QAction* MenuItemCopyVName = nullptr;
    QAction* MenuItemCopyIP = nullptr;
    QAction* MenuItemCopyAll1 = nullptr;
    QAction* MenuItemAddToBlackList = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    using Model = Quillmead::Vostrel::VisitorGrid::VisitorGridModel;
    // ---- construction steps
    void BuildGrid();
    void BuildCellHooks();
    void ConnectGrid();
    void BuildRowMenu();
    void ConnectRowMenu();
    void BuildRefreshTimer();
    // ---- header
    void HeaderSectionMoved(int logical, int newVisual);
    void HeaderSectionResized(int logical, int oldSize, int newSize);
    bool HeaderViewportEvent(QEvent* event);
    void FinishHeaderResize();  // after the operator dragged a column edge
    void HeaderClicked(int logical, Qt::MouseButton button, bool plain);
    // ---- row menu by the menu visitor
    void BindEnabled(QAction* item, QAction* action, bool enabled, bool setCaption = true);
    void UpdateStarItem(const Quillmead::Vostrel::Visitor& v);
    void UpdateInviteItems(const Quillmead::Vostrel::Visitor& v);
    void UpdateTransferItems(const Quillmead::Vostrel::Visitor& v);
    void UpdateOperatorItems(const Quillmead::Vostrel::Visitor& v,
                             const Quillmead::Vostrel::AgentFaces& agent);
    Quillmead::Vostrel::Visitor* VisitorOfRow(int modelRow) const;
    void SetAgentCurVisitor(Quillmead::Vostrel::Visitor* v);  // the agent's current visitor
    // quiet: the visitors are those of the last refresh, unchanged; only the running waits move.
    void VisitorInfoToGrid(const std::vector<Quillmead::Vostrel::Visitor*>& shown, bool quiet = false);
    void UpdateRunningWaits(const std::vector<Quillmead::Vostrel::Visitor*>& shown, bool quiet);
    Quillmead::Vostrel::VisitorGrid::ShowOptions CurrentShowOptions() const;
    void AnnounceRefresh(const Quillmead::Vostrel::AgentFaces& agent, bool flashOn, size_t listed);
    void NoteQuietState(const Quillmead::Vostrel::AgentFaces& agent, bool flash, bool deleted);
    bool QuietSinceLastRefresh(const Quillmead::Vostrel::AgentFaces& agent) const;
    void QuietRefresh();
    // Writes the model row r of the visitor: its cells by the columns of the last refresh.
    void FillGridRow(Quillmead::Vostrel::Visitor* v, int r, Quillmead::Vostrel::VisitorGrid::GridRow& row);
    void RestoreGridQueueSelectRow();
    void SelectModelRow(int modelRow);
    void DeleteVisitors(const std::vector<std::string>& ids);
    void UpdateSearchCols();
    void GridClickCell(int modelRow, int logical);
    void GridDblClickCell(int modelRow);
    void GridMouseMove(const QPoint& pos);
    void GridMouseLeave();
    bool GridMouseUp(QMouseEvent* event, bool onHeader);
    void RefreshStarCell(int modelRow);
    void BindItem(QAction* item, QAction* action, bool setCaption = true);
    void RunMenuItem(QAction* item);
    void CopyToClipboard(const std::string& text);
    void CopyItem(int which);
    void PrintResourceUsageInfo();
    void ApplyColumnWidths(const std::vector<int>& widths);
    std::vector<Quillmead::Vostrel::VisitorGrid::GridColumn> CurrentColumns() const;
    void FixBlankColumnPlace();
    double Scale() const { return m_scale > 0 ? m_scale : 1.0; }

    Model* m_model = nullptr;
    Quillmead::Vostrel::VisitorGrid::VisitorCellDelegate* m_delegate = nullptr;
    Quillmead::Vostrel::VisitorGrid::VisitorGridHeader* m_header = nullptr;
    QTimer* TimerMoveHeader = nullptr;

    double m_scale = 0;
    Quillmead::Vostrel::VisitorGrid::SizeItems GridSizeItems;
    Quillmead::Vostrel::VisitorGrid::CaptionIndex HeaderIndexes;
    bool NeedUpdateHeadersIndex = true;
    bool IsColumnMoved = false;
    struct {
        bool NeedReset = false;
        int Idx = 0;
        int ResetWidth = 0;
    } ColSizeItem;
    std::string SortDelimiterText;
    std::string m_search;
    std::vector<int> m_searchColumns;                                    // VisitorColumn values
    std::vector<Quillmead::Vostrel::VisitorGrid::GridColumn> m_columns;  // by logical index

    int m_hoverRow = -1;           // model row of the hover visitor
    std::string m_hoverVisitorId;  // the menu's visitor; kept when the pointer leaves
    std::map<std::string, int> m_topRowOffsets;
    // The visitors of the rows at the last refresh and the generation of the order they came in.
    std::vector<Quillmead::Vostrel::Visitor*> m_rowVisitors;
    uint64_t m_rowsGeneration = 0;
    // What the last refresh was made from, for the timer's refresh to tell whether anything moved.
    struct QuietState {
        bool valid = false;
        const void* agent = nullptr;
        uint64_t activity = 0;  // UiActivity::Count() after the refresh
        size_t visitors = 0;
        const void* current = nullptr;
        Quillmead::Vostrel::VisitorGrid::ShowOptions options;
        std::string search;
        std::vector<int> searchColumns;
        std::vector<std::string> captions;
        std::vector<Quillmead::Vostrel::VisitorColumn> sortColumns;
        bool ascending = true;
        int language = 0;
        bool flash = false;
    } m_quiet;
    // The listed visitors whose wait may run on with the clock (a chat, waiting, or a reply
    // awaited), as of the last full refresh; the others' waits stay as that refresh left them.
    std::vector<Quillmead::Vostrel::Visitor*> m_timedVisitors;
    std::vector<Quillmead::Vostrel::Visitor*> m_quietRows;
    VisitorMenuActions m_actions;
    std::map<std::string, int> m_channelImages;  // name -> picture index
    // What the rows are written with, set by each refresh; the lazy fill writes with the same.
    std::vector<Quillmead::Vostrel::VisitorColumn> m_columnKinds;
    Quillmead::Vostrel::VisitorGrid::CellContext m_cellContext;
    int m_nextChannelImage = 1000;
    int m_refreshCount = 0;
    int m_resourceCounter = 1;
    bool m_layouting = false;
    bool m_ready = false;
    bool m_pressMoved = false;
    int m_shown = 0;
};
