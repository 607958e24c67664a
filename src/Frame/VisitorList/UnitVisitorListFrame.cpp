#include "Frame/VisitorList/UnitVisitorListFrame.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QFile>
#include <QHeaderView>
#include <QImageReader>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableView>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <fstream>

#include "Common/Constants.h"
#include "Common/StringUtil.h"
#include "Common/config/AppConfig.h"
#include "Common/config/FilterConfig.h"
#include "Common/config/GeneralConfig.h"
#include "Common/language/AppLanguage.h"
#include "Frame/VisitorList/VisitorCellDelegate.h"
#include "Frame/VisitorList/VisitorGridModel.h"
#include "Frame/VisitorList/VisitorGridRows.h"
#include "Frame/VisitorList/VisitorViewKeeping.h"
#include "agent/BusinessAgent.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "model/VisitorManager.h"
#include "model/VisitorSort.h"
#include "runtime/Loger.h"
#include "runtime/MsgData.h"
#include "runtime/MsgId.h"
#include "session/Operator.h"
#include "session/OperatorRights.h"
#include "ui/CommonUi.h"
#include "ui/Pictures.h"
#include "ui/UnitCustomMessageBox.h"

using namespace Quillmead::Vostrel;
using namespace Quillmead::Vostrel::VisitorGrid;

namespace {

constexpr const char* kListSection = "TVisitorListFrame";

// The unit of the refresh period (TimerSlice), a second unless shortened.
int VisitorListRefreshUnitMs() {
    return std::clamp(AppConfig::GetGeneralConfig()->TimerSliceUnitMs, 10, 1000);
}
constexpr int kMsgIds[] = {MSG_ID_164,
                           MSG_ID_165,
                           MSG_ADJUST_FOR_VISITORLIST,
                           MSG_ON_NEXT_OR_PREV_CHATTING_WITH_ME_VISITOR,
                           MSG_VISITROE_SEARCH_CHANGE,
                           MSG_ID_170,
                           MSG_ON_OPTIMIZE_CLICK,
                           MSG_UPDATE_VISITOR_INFO_TO_UI};

// Milliseconds between 0001-01-01 and 1970-01-01: the star time counts from the former.
constexpr int64_t kEpochFromYearOne = 62135596800000LL;

QString Text(int key, const char* def) {
    return QString::fromStdString(AppLanguage::GetInstance()->GetText(kListSection, key, def));
}

bool Chatting(int s) {
    return s == 2 || s == 4 || s == 19;
}

bool IsAdmin(BusinessAgent* a) {
    return a && a->LoginOperator && a->LoginOperator->type == 5;
}

bool HasRight(BusinessAgent* a, std::size_t right) {
    return a && a->LoginOperator && a->LoginOperator->rights.Has(right);
}

bool NoModifier(Qt::KeyboardModifiers m, Qt::MouseButtons others) {
    return !(m & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) && others == Qt::NoButton;
}

}  // namespace

TVisitorListFrame::TVisitorListFrame(QWidget* owner) : QWidget(owner) {
    setObjectName(QStringLiteral("TVisitorListFrame"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Grid = new QTableView(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    m_header = new VisitorGridHeader(Grid);
    m_header->setObjectName(QStringLiteral("GridHeader"));
    Grid->setHorizontalHeader(m_header);
    m_model = new Model(this);
    Grid->setModel(m_model);
    m_delegate = new VisitorCellDelegate(Grid);
    Grid->setItemDelegate(m_delegate);
    Grid->verticalHeader()->hide();
    Grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Grid->verticalHeader()->setMinimumSectionSize(10);
    Grid->verticalHeader()->setDefaultSectionSize(22);
    Grid->setShowGrid(false);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setWordWrap(false);
    Grid->setFrameShape(QFrame::NoFrame);
    Grid->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    Grid->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    Grid->setSortingEnabled(false);
    Grid->setMouseTracking(true);
    Grid->setStyleSheet(QStringLiteral("QTableView{background:white;border:none;}"));
    m_header->setFixedHeight(22);
    m_header->captionOf = [this](int logical) {
        return logical >= 0 && logical < static_cast<int>(m_columns.size()) ? m_columns[logical].caption
                                                                            : std::string();
    };
    layout->addWidget(Grid);

    m_model->ToolTip = [this](int row, int column) -> QString {
        if (column < 0 || column >= static_cast<int>(m_columns.size())) return {};
        const std::string& caption = m_columns[static_cast<size_t>(column)].caption;
        if (row < 0)
            return column == 0 ? QString() : Qt::convertFromPlainText(QString::fromStdString(caption));
        const std::string text = ShowText(VisitorOfRow(row), caption, g_BusinessAgent);
        return text.empty() ? QString() : Qt::convertFromPlainText(QString::fromStdString(text));
    };
    auto columnIs = [this](int column, auto test) {
        return column >= 0 && column < static_cast<int>(m_columns.size()) &&
               test(FindVisitorColumn(m_columns[static_cast<size_t>(column)].caption));
    };
    m_delegate->highlighted = [columnIs](int c) { return columnIs(c, IsHighlightedColumn); };
    m_delegate->attentionColumn = [columnIs](int c) {
        return columnIs(c, [](VisitorColumn k) { return k == VisitorColumn::Attention; });
    };
    m_delegate->stateColumn = [columnIs](int c) {
        return columnIs(c, [](VisitorColumn k) { return k == VisitorColumn::State; });
    };
    m_delegate->unread = [this](int row) {
        Visitor* v = VisitorOfRow(row);
        return v ? v->GetNewMsgCount() : 0;
    };

    Grid->viewport()->installEventFilter(this);
    m_header->viewport()->installEventFilter(this);
    connect(Grid, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        CMsgCenter::GetInstance()->SendMsg(MSG_ON_SEARCH_EDIT_KILL_FOCUS,
                                           std::make_shared<CData>(MSG_ON_SEARCH_EDIT_KILL_FOCUS));
        GridClickCell(index.row(), index.column());
    });
    connect(Grid, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { GridDblClickCell(index.row()); });
    connect(m_header, &QHeaderView::sectionMoved, this, [this](int logical, int, int newVisual) {
        if (m_layouting) return;
        if (logical == 0 || newVisual == 0) {
            FixBlankColumnPlace();
            return;
        }
        NeedUpdateHeadersIndex = true;
        IsColumnMoved = true;
        TimerMoveHeader->start();
        SaveColsToConfig();
    });
    connect(m_header, &QHeaderView::sectionResized, this, [this](int logical, int oldSize, int newSize) {
        if (m_layouting) return;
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
        if (newSize < min) {
            ColSizeItem.NeedReset = true;
            ColSizeItem.Idx = logical;
            ColSizeItem.ResetWidth = min;
        }
    });

    TimerMoveHeader = new QTimer(this);
    TimerMoveHeader->setSingleShot(true);
    TimerMoveHeader->setInterval(100);
    connect(TimerMoveHeader, &QTimer::timeout, this, [this] { NeedUpdateHeadersIndex = true; });

    // The row menu.
    PopupMenuVisitorList = new QMenu(this);
    PopupMenuVisitorList->setObjectName(QStringLiteral("PopupMenuVisitorList"));
    PopupMenuVisitorList->setStyleSheet(
        QStringLiteral("QMenu{background:white;border:1px solid silver;padding:4px 0;}"
                       "QMenu::item{padding:5px 24px 5px 28px;color:black;}"
                       "QMenu::item:selected{background:#f1f1f3;}QMenu::item:disabled{color:#a0a0a0;}"
                       "QMenu::separator{height:1px;background:#e7e7eb;margin:3px 8px;}"));
    auto item = [this](const char* name) {
        QAction* a = PopupMenuVisitorList->addAction(QString());
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    MenuItemAcceptWaitForLongerVisitor = item("MenuItemAcceptWaitForLongerVisitor");
    PopupMenuVisitorList->addSeparator();
    MenuItemMarkStar = item("MenuItemMarkStar");
    MenuItemInviteChat = item("MenuItemInviteChat");
    MenuItemInitiateChat = item("MenuItemInitiateChat");
    MenuItem5 = PopupMenuVisitorList->addSeparator();
    MenuItemTransfer = item("MenuItemTransfer");
    MenuItemAskForSynergy = item("MenuItemAskForSynergy");
    MenuItemAskForSynergy->setEnabled(false);
    PopupMenuVisitorList->addSeparator();
    MenuItemMonitorOperator = item("MenuItemMonitorOperator");
    MenuItemInsertChat = item("MenuItemInsertChat");
    MenuItemInterceptChat = item("MenuItemInterceptChat");
    MenuItemCloseOperator = item("MenuItemCloseOperator");
    MenuItem13 = PopupMenuVisitorList->addSeparator();
    MenuItemCloseChat = item("MenuItemCloseChat");
    PopupMenuVisitorList->addSeparator();
    MenuItemCopyChatID = item("MenuItemCopyChatID");
    MenuItemCopyVName = item("MenuItemCopyVName");
    MenuItemCopyIP = item("MenuItemCopyIP");
    MenuItemCopyAll1 = item("MenuItemCopyAll1");
    PopupMenuVisitorList->addSeparator();
    MenuItemAddToBlackList = item("MenuItemAddToBlackList");
    InitLanguage();

    connect(PopupMenuVisitorList, &QMenu::aboutToShow, this, [this] { UpdatePopupMenuItems(); });
    connect(MenuItemMarkStar, &QAction::triggered, this, [this] { ToggleVisitorStar(m_hoverVisitorId); });
    connect(MenuItemCopyChatID, &QAction::triggered, this, [this] { CopyItem(0); });
    connect(MenuItemCopyVName, &QAction::triggered, this, [this] { CopyItem(1); });
    connect(MenuItemCopyIP, &QAction::triggered, this, [this] { CopyItem(2); });
    connect(MenuItemCopyAll1, &QAction::triggered, this, [this] { CopyItem(3); });
    connect(MenuItemAddToBlackList, &QAction::triggered, this, [this] {
        if (OnAddToBlackList) OnAddToBlackList(m_hoverVisitorId);
    });
    for (QAction* bound : {MenuItemInviteChat, MenuItemInitiateChat, MenuItemTransfer, MenuItemAskForSynergy,
                           MenuItemMonitorOperator, MenuItemInsertChat, MenuItemInterceptChat,
                           MenuItemCloseOperator, MenuItemCloseChat})
        connect(bound, &QAction::triggered, this, [this, bound] { RunMenuItem(bound); });

    VisitorListFrameTimer = new QTimer(this);
    VisitorListFrameTimer->setObjectName(QStringLiteral("VisitorListFrameTimer"));
    VisitorListFrameTimer->setInterval(VisitorListRefreshUnitMs());
    connect(VisitorListFrameTimer, &QTimer::timeout, this, [this] {
        if (IsAgentStopping()) return;
        UpdateVisitorInfoToUI();
        if (OnTimerTick) OnTimerTick();
    });
    VisitorListFrameTimer->start();

    // Until the columns are set from the settings, the list shows the default ones.
    m_scale = AppLanguage::GetInstance()->GetSystemScale();
    AssignGridCols(AppConfig::GetGeneralConfig()->MinFormGridCol.empty()
                       ? std::string(SharedText::kStarColumnKey) + "=26," + VISITOR_COL_ID() + "=64," +
                             VISITOR_COL_STATE() + "=80," + VISITOR_COL_NAME() + "=120"
                       : AppConfig::GetGeneralConfig()->MinFormGridCol);

    for (int id : kMsgIds) CMsgCenter::GetInstance()->RegMsg(id, this);
    m_ready = true;
}

TVisitorListFrame::~TVisitorListFrame() {
    for (int id : kMsgIds) CMsgCenter::GetInstance()->UnRegMsg(id, this);
    SaveColsToConfig();
}

// ================================================================ events

void TVisitorListFrame::Notify(const std::shared_ptr<CData>& data) {
    if (!data) return;
    switch (data->GetMsgId()) {
        case MSG_ON_OPTIMIZE_CLICK:
            ApplyTimerSlice();
            break;
        case MSG_ID_164:
            UpdatePopupMenuItems();
            break;
        case MSG_ID_165:
            UpdateMenuVisibility();
            break;
        case MSG_ADJUST_FOR_VISITORLIST:
            if (auto p = std::dynamic_pointer_cast<CNormalFloatData>(data))
                AdjustForScale(p->m_fValue);
            else
                LOG_ERROR("TVisitorListFrame::Notify", "MSG_ADJUST_FOR_VISITORLIST ptr == NULL");
            break;
        case MSG_ON_NEXT_OR_PREV_CHATTING_WITH_ME_VISITOR:
            DealNextOrPrevChattingWithMeVisitor();
            break;
        case MSG_VISITROE_SEARCH_CHANGE:
            if (auto p = std::dynamic_pointer_cast<CNormalStringData>(data))
                SetSearch(p->m_strValue);
            else
                LOG_ERROR("TVisitorListFrame::Notify", "MSG_VISITROE_SEARCH_CHANGE ptr == NULL");
            break;
        case MSG_ID_170:
            if (std::dynamic_pointer_cast<CNormalIntData>(data))
                Init();
            else
                LOG_ERROR("TVisitorListFrame::Notify", "MSG_ID_170 ptrData == NULL");
            break;
        case MSG_UPDATE_VISITOR_INFO_TO_UI:
            UpdateVisitorInfoToUI();
            break;
        default:
            break;
    }
}

// ================================================================ columns

void TVisitorListFrame::Init() {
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
    const int slice = std::clamp(AppConfig::GetGeneralConfig()->TimerSlice, 1, 3600);
    VisitorListFrameTimer->setInterval(slice * VisitorListRefreshUnitMs());
    m_hoverVisitorId.clear();
}

void TVisitorListFrame::InitLanguage() {
    struct Item {
        QAction* item;
        int key;
        const char* def;
    };
    const Item items[] = {{MenuItemAcceptWaitForLongerVisitor, 10006, "接入排队时间最长的访客"},
                          {MenuItemAddToBlackList, 10007, "加入访客黑名单"},
                          {MenuItemAskForSynergy, 10008, "请求协同"},
                          {MenuItemCloseChat, 10009, "结束对话"},
                          {MenuItemCloseOperator, 10010, "关闭客服"},
                          {MenuItemCopyAll1, 10011, "复制访客所有信息"},
                          {MenuItemCopyChatID, 10012, "复制对话ID"},
                          {MenuItemCopyIP, 10013, "复制访客IP"},
                          {MenuItemCopyVName, 10014, "复制访客姓名"},
                          {MenuItemInitiateChat, 10015, "主动对话"},
                          {MenuItemInsertChat, 10016, "插入对话"},
                          {MenuItemInterceptChat, 10017, "拦截对话"},
                          {MenuItemInviteChat, 10018, "邀请访客"},
                          {MenuItemMonitorOperator, 10019, "监控客服"},
                          {MenuItemTransfer, 10020, "传送对话"},
                          {MenuItemMarkStar, 10054, "星标置顶"}};
    for (const Item& i : items) {
        i.item->setText(Text(i.key, i.def));
        i.item->setToolTip(i.item->text());
    }
}

void TVisitorListFrame::AssignGridCols(const std::string& list) {
    LOG_TRACE("TVisitorListFrame::AssignGridCols", "in");
    std::vector<std::string> errors;
    std::vector<GridColumn> columns = ParseColumnList(list, Scale(), &errors);
    for (const std::string& e : errors) LOG_ERROR("StrToInt catch error", e);
    if (columns.empty())
        columns.push_back(GridColumn{kBlankCaption, static_cast<int>(kBlankWidth * Scale())});
    m_columns = columns;
    m_layouting = true;
    m_model->SetColumns(columns);
    for (int logical = 0; logical < m_header->count(); ++logical) {
        const int visual = m_header->visualIndex(logical);
        if (visual != logical) m_header->moveSection(visual, logical);
    }
    for (size_t i = 0; i < columns.size(); ++i) {
        const int logical = static_cast<int>(i);
        m_header->setSectionHidden(logical, columns[i].width == 0);
        if (columns[i].width > 0) m_header->resizeSection(logical, columns[i].width);
    }
    m_header->setSectionResizeMode(0, QHeaderView::Fixed);
    m_layouting = false;
    NeedUpdateHeadersIndex = true;
    UpdateVisitorInfoToUI();
    UpdateHeadersWidth();
    SetGridSize();
}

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
    if (m_columns.empty()) return;
    AppConfig::GetGeneralConfig()->MinFormGridCol = SaveColumnList(CurrentColumns(), Scale());
}

std::string TVisitorListFrame::GetAllColumnHeader() const {
    std::vector<std::string> captions;
    for (const GridColumn& c : CurrentColumns())
        if (c.caption != kBlankCaption) captions.push_back(c.caption);
    return StringUtil::JoinDelimitedText(captions, ',', '"', true);
}

int TVisitorListFrame::GetHeaderIndex(const std::string& caption) {
    if (NeedUpdateHeadersIndex) {
        HeaderIndexes.Rebuild(CurrentColumns());
        NeedUpdateHeadersIndex = false;
    }
    return HeaderIndexes.Find(caption);
}

void TVisitorListFrame::UpdateHeadersWidth() {
    QFont f = m_header->font();
    f.setBold(true);
    const QFontMetrics fm(f);
    GridSizeItems = MeasureSizes(CurrentColumns(), Scale(), [&fm](const std::string& caption) {
        return static_cast<double>(fm.horizontalAdvance(QString::fromStdString(caption)));
    });
}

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
    if (box <= 0) return;
    ApplyColumnWidths(LayoutColumns(CurrentColumns(), GridSizeItems, box, Scale()).widths);
}

void TVisitorListFrame::FixBlankColumnPlace() {
    m_layouting = true;
    const int visual = m_header->visualIndex(0);
    if (visual != 0) m_header->moveSection(visual, 0);
    m_layouting = false;
}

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

// ================================================================ rows

Visitor* TVisitorListFrame::VisitorOfRow(int modelRow) const {
    const std::string& id = m_model->IdAt(modelRow);
    if (id.empty() || !g_BusinessAgent) return nullptr;
    return g_BusinessAgent->GetVisitorByID(id);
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
    m_searchColumns.clear();
    for (const GridColumn& c : CurrentColumns()) {
        if (c.width <= 0) continue;
        const VisitorColumn column = FindVisitorColumn(c.caption);
        if (column == VisitorColumn::Count || IsUnsearchedColumn(column)) continue;
        m_searchColumns.push_back(static_cast<int>(column));
    }
}

void TVisitorListFrame::SetSearch(const std::string& text) {
    const std::string t = StringUtil::Trim(text);
    if (!t.empty()) UpdateSearchCols();
    if (t == m_search) return;
    m_search = t;
    m_delegate->search = QString::fromStdString(t);
    UpdateVisitorInfoToUI();
    Grid->viewport()->update();
}

void TVisitorListFrame::UpdateVisitorInfoToUI() {
    BusinessAgent* agent = g_BusinessAgent;
    // While the frame is being made its columns are set without rows: the first refresh comes
    // from the owner's start-up or the timer, once the other panes exist.
    if (!m_ready || IsAgentStopping()) return;
    if (!agent) {
        if (OnRefreshed) OnRefreshed();
        return;
    }
    ShowOptions options;
    const FilterConfig* filter = AppConfig::GetFilterConfig();
    options.viewWaitFor = filter->ViewWaitFor;
    options.viewSurfer = filter->ViewSurfer;
    options.viewChatWithOthers = filter->ViewChatWithOthers;
    options.viewOffline = filter->ViewOffline;
    options.waitForCnt = AppConfig::GetGeneralConfig()->WaitForCnt;
    std::vector<VisitorColumn> columns;
    for (int c : m_searchColumns) columns.push_back(static_cast<VisitorColumn>(c));
    const QString needle = QString::fromStdString(m_search);
    ShowResult shown = GetShowVisitors(
        *agent, options, [&](const Visitor* v) { return SearchVisitorIsShow(v, columns, needle); });

    auto flash = std::make_shared<CNormalBoolData>(MSG_FLASH_AND_PLAY_SOUND, shown.flash);
    CMsgCenter::GetInstance()->SendMsg(MSG_FLASH_AND_PLAY_SOUND, flash);
    if (agent->GridUpdateList) agent->GridUpdateList->Clear();
    if (m_refreshCount < 10) {
        ++m_refreshCount;
    } else {
        LOG_INFO("TVisitorListFrame::GetShowVisitors",
                 "GetShowVisitors VisitorCnt:" + std::to_string(shown.shown.size()));
        m_refreshCount = 0;
    }
    m_shown = static_cast<int>(shown.shown.size());
    PrintResourceUsageInfo();
    VisitorInfoToGrid(shown.shown);
    if (OnRefreshed) OnRefreshed();
    DeleteVisitors(shown.deletable);
}

void TVisitorListFrame::VisitorInfoToGrid(const std::vector<Visitor*>& shown) {
    try {
        // The visitors in view before the rebuild, by their offset from the top of the view.
        const int oldCount = m_model->rowCount();
        {
            const int top = TopRow();
            const int last = std::min(top + VisibleRows(), oldCount + 1) - 1;
            m_topRowOffsets.clear();
            for (int r = std::max(1, top), k = 0; r <= last; ++r, ++k)
                m_topRowOffsets[m_model->IdAt(r - 1)] = k;
        }
        CellContext ctx;
        ctx.agent = g_BusinessAgent;
        ctx.channelImage = [this](const std::string& name) {
            auto it = m_channelImages.find(name);
            return it == m_channelImages.end() ? -1 : it->second;
        };
        std::vector<VisitorColumn> kinds;
        for (const GridColumn& c : m_columns) kinds.push_back(FindVisitorColumn(c.caption));
        std::vector<std::string> ids;
        ids.reserve(shown.size());
        for (Visitor* v : shown) ids.push_back(v->id);
        const int oldRows = m_model->rowCount();
        m_model->Refresh(static_cast<int>(shown.size()), [&](int r, GridRow& row) {
            Visitor* v = shown[static_cast<size_t>(r)];
            row.id = v->id;
            for (size_t c = 0; c < m_columns.size(); ++c) {
                if (c == 0)
                    row.cells[c] = StarCell(*v, r == m_hoverRow);
                else
                    CellTextTo(v, kinds[c], ctx, row.cells[c]);
            }
            row.color = VisitorRowColor(*v, false);
            row.hoverColor = VisitorRowColor(*v, true);
        });
        if (static_cast<int>(shown.size()) != oldRows) UpdateScrollBar();
        RestoreGridQueueSelectRow();
        const int top = ResetTopRow(m_topRowOffsets, ids, TopRow(), VisibleRows());
        Grid->verticalScrollBar()->setValue(top - 1);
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
    if (sel->isRowSelected(row, {}) && sel->currentIndex().row() == row) return;
    sel->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TVisitorListFrame::RestoreGridQueueSelectRow() {
    BusinessAgent* agent = g_BusinessAgent;
    if (!agent) return;
    Visitor* cur = agent->GetCurVisitor();
    if (cur) {
        const int row = m_model->RowOf(cur->id);
        if (row >= 0) {
            SelectModelRow(row);
            return;
        }
        // Hidden by the search or a filter, but still a visitor of the agent: it stays the
        // operator's chat; only its row is not shown.
        if (agent->GetVisitorByID(cur->id) == cur) {
            Grid->selectionModel()->clearSelection();
            return;
        }
    }
    if (m_model->rowCount() < 1) {
        if (cur) agent->SetCurVisitor(nullptr);
        return;
    }
    Visitor* first = VisitorOfRow(0);
    if (first != cur) agent->SetCurVisitor(first);
    SelectModelRow(0);
}

void TVisitorListFrame::UpdateCurVisitor() {
    BusinessAgent* agent = g_BusinessAgent;
    Visitor* cur = agent ? agent->GetCurVisitor() : nullptr;
    if (!cur) return;
    const int row = m_model->RowOf(cur->id);
    if (row >= 0) SelectModelRow(row);
}

std::string TVisitorListFrame::GetCellString(int row, const std::string& caption) const {
    if (row < 1 || row > m_model->rowCount()) return {};
    for (size_t c = m_columns.size(); c-- > 0;)
        if (m_columns[c].caption == caption) return m_model->CellAt(row - 1, static_cast<int>(c));
    return {};
}

void TVisitorListFrame::DeleteVisitors(const std::vector<std::string>& ids) {
    BusinessAgent* agent = g_BusinessAgent;
    if (!agent || ids.empty()) return;
    std::vector<Visitor*>& ended = VisitorManager::GetInstance()->endedVisitors;
    for (const std::string& id : ids) {
        Visitor* v = agent->GetVisitorByID(id);
        if (!v) continue;
        ended.erase(std::remove(ended.begin(), ended.end(), v), ended.end());
        agent->RemoveFinishedVisitor(id);
    }
}

// ================================================================ interaction

void TVisitorListFrame::GridClickCell(int row, int logical) {
    BusinessAgent* agent = g_BusinessAgent;
    Visitor* v = VisitorOfRow(row);
    if (!agent || !v) {
        UpdateCurVisitor();
        return;
    }
    if (m_header->visualIndex(logical) == 0 && v->IsChattingWithMe(false)) {
        ToggleVisitorStar(v->id);
        UpdateCurVisitor();
        return;
    }
    agent->SetCurVisitor(v);
    UpdateCurVisitor();
}

void TVisitorListFrame::GridDblClickCell(int row) {
    BusinessAgent* agent = g_BusinessAgent;
    Visitor* v = VisitorOfRow(row);
    if (!agent || !v) return;
    QAction* action = nullptr;
    if (v->state == 0 && (IsAdmin(agent) || HasRight(agent, kRightInvite)))
        action = m_actions.InviteChat;
    else if (v->state == 1)
        action = m_actions.AcceptChat;
    else if (v->state == 5)
        action = m_actions.RespondTransfer;
    if (action && action->isEnabled()) action->trigger();
}

void TVisitorListFrame::RefreshStarCell(int row) {
    Visitor* v = VisitorOfRow(row);
    if (!v) return;
    m_model->SetCell(row, 0, StarCell(*v, row == m_hoverRow));
}

void TVisitorListFrame::GridMouseMove(const QPoint& pos) {
    const int row = Grid->rowAt(pos.y());
    const int logical = Grid->columnAt(pos.x());
    Visitor* v = VisitorOfRow(row);
    m_model->SetHotRow(v ? row : -1);
    if (row != m_hoverRow) {
        const int old = m_hoverRow;
        if (row >= 0) {
            m_hoverRow = row;
            m_hoverVisitorId = v ? v->id : std::string();
            if (OnMenuVisitor) OnMenuVisitor(m_hoverVisitorId);
            RefreshStarCell(row);
        } else {
            m_hoverRow = -1;
        }
        RefreshStarCell(old);
    }
    Visitor* hover = g_BusinessAgent && !m_hoverVisitorId.empty()
                         ? g_BusinessAgent->GetVisitorByID(m_hoverVisitorId)
                         : nullptr;
    if (logical >= 0 && m_header->visualIndex(logical) == 0 && hover && hover->IsChattingWithMe(false))
        Grid->viewport()->setCursor(Qt::PointingHandCursor);
    else
        Grid->viewport()->unsetCursor();
}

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
                return GridMouseUp(static_cast<QMouseEvent*>(event), false);
            default:
                break;
        }
    } else if (watched == m_header->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            m_pressMoved = false;
        } else if (event->type() == QEvent::MouseButtonRelease) {
            auto* me = static_cast<QMouseEvent*>(event);
            // After the header has finished its own part (a move ends on this release).
            const QPoint pos = me->position().toPoint();
            const Qt::MouseButton button = me->button();
            const Qt::KeyboardModifiers mods = me->modifiers();
            const Qt::MouseButtons others = me->buttons();
            const bool resized = m_pressMoved;
            QTimer::singleShot(0, this, [this, pos, button, mods, others, resized] {
                const int logical = m_header->logicalIndexAt(pos);
                if (resized) {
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
                    if (sum < avail) {
                        const int last = m_header->logicalIndex(m_header->count() - 1);
                        m_layouting = true;
                        m_header->resizeSection(last, m_header->sectionSize(last) + avail - sum);
                        m_layouting = false;
                    }
                    UpdateHeadersWidth();
                    if (IsColumnMoved) SetSortDelimiterText(GetSortDelimiterText());
                    IsColumnMoved = false;
                    return;
                }
                if (logical < 0) return;
                const std::string caption = m_columns[static_cast<size_t>(logical)].caption;
                std::vector<std::string> keys =
                    StringUtil::SplitDelimitedText(GetSortDelimiterText(), ',', '"', true);
                const bool plain = NoModifier(mods, others & ~button);
                auto at = std::find(keys.begin(), keys.end(), caption);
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
                SetSortDelimiterText(StringUtil::JoinDelimitedText(keys, ',', '"', true));
                IsColumnMoved = false;
            });
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool TVisitorListFrame::GridMouseUp(QMouseEvent* event, bool onHeader) {
    (void)onHeader;
    const int row = Grid->rowAt(event->position().toPoint().y());
    const int logical = Grid->columnAt(event->position().toPoint().x());
    if (logical < 0) return false;
    bool handled = false;
    if (row >= 0 && event->button() == Qt::RightButton &&
        NoModifier(event->modifiers(), event->buttons() & ~Qt::RightButton) && g_BusinessAgent &&
        g_BusinessAgent->GetCurVisitor()) {
        // The menu acts on the visitor under the mouse.
        Visitor* v = VisitorOfRow(row);
        m_hoverRow = row;
        m_hoverVisitorId = v ? v->id : std::string();
        if (OnMenuVisitor) OnMenuVisitor(m_hoverVisitorId);
        PopupMenuVisitorList->popup(Grid->viewport()->mapToGlobal(event->position().toPoint()));
        handled = true;
    }
    if (IsColumnMoved) SetSortDelimiterText(GetSortDelimiterText());
    IsColumnMoved = false;
    return handled;
}

void TVisitorListFrame::DealNextOrPrevChattingWithMeVisitor() {
    BusinessAgent* agent = g_BusinessAgent;
    const int idCol = GetHeaderIndex(VISITOR_COL_ID());
    if (idCol < 0 || idCol >= m_header->count()) {
        LOG_WARN("GoToNextOrPreChatMeVisitor", "The colID  is out of limit : " + std::to_string(idCol));
        return;
    }
    if (!agent) return;
    std::map<int, std::vector<int>> byWait;
    for (int r = 0; r < m_model->rowCount(); ++r) {
        Visitor* v = VisitorOfRow(r);
        if (!v || !v->currentChat || !agent->IsVisitorChattingWithMe(v)) continue;
        const int64_t t = v->currentChat->GetWaitingSince();
        const int key = t > 0 ? static_cast<int>(agent->GetServerTimestamp() - t) : 0;
        byWait[key].push_back(r);
    }
    if (byWait.empty()) {
        LOG_DEBUG("GoToNextOrPreChatMeVisitor", "The RowIndexs is empty");
        return;
    }
    const std::vector<int>& longest = byWait.rbegin()->second;
    const QModelIndexList selected = Grid->selectionModel()->selectedRows();
    const int s = selected.isEmpty() ? -1 : selected.first().row();
    int target = longest.front();
    for (int r : longest)
        if (r > s) {
            target = r;
            break;
        }
    agent->SetCurVisitor(VisitorOfRow(target));
    UpdateCurVisitor();
}

void TVisitorListFrame::AdjustForScale(float scale) {
    int h;
    if (std::fabs(scale - 1.0) < 0.001)
        h = 36;
    else if (std::fabs(scale - 1.25) < 0.001)
        h = 39;
    else if (std::fabs(scale - 1.5) < 0.001)
        h = 42;
    else
        h = static_cast<int>(29.5 * scale);
    h = std::clamp(h, 16, 200);
    Grid->verticalHeader()->setDefaultSectionSize(h);
    m_header->setFixedHeight(h);
    UpdateScrollBar();
}

void TVisitorListFrame::ApplyTimerSlice() {
    const int slice = std::clamp(AppConfig::GetGeneralConfig()->TimerSlice, 1, 3600);
    VisitorListFrameTimer->setInterval(slice * VisitorListRefreshUnitMs());
    UpdateVisitorInfoToUI();
}

void TVisitorListFrame::PrintResourceUsageInfo() {
    if (m_resourceCounter % 100 == 0) {
        long total = 0, available = 0, rss = 0;
        std::ifstream mem("/proc/meminfo");
        std::string key;
        long value;
        std::string unit;
        while (mem >> key >> value >> unit) {
            if (key == "MemTotal:") total = value;
            if (key == "MemAvailable:") available = value;
        }
        std::ifstream status("/proc/self/status");
        std::string line;
        while (std::getline(status, line))
            if (line.rfind("VmRSS:", 0) == 0) rss = std::atol(line.c_str() + 6);
        const double load =
            total > 0 ? 100.0 * static_cast<double>(total - available) / static_cast<double>(total) : 0;
        char text[256];
        std::snprintf(
            text, sizeof text,
            "The rate of memory utilization is :(%f %%),The memory usage of Vostrel is :(%ld)KB,The gdi "
            "count of Vostrel is :(%u), Total visitors:(%d), Need Show visitors:(%d)",
            load, rss, 0u, g_BusinessAgent ? static_cast<int>(g_BusinessAgent->VisitorMap.size()) : 0,
            m_shown);
        LOG_INFO("System info", text);
        m_resourceCounter = 1;
    }
    ++m_resourceCounter;
}

void TVisitorListFrame::SetChatActions(const VisitorMenuActions& actions) {
    m_actions = actions;
}

// ================================================================ row menu

void TVisitorListFrame::UpdateMenuVisibility() {
    BusinessAgent* agent = g_BusinessAgent;
    if (!agent) return;
    const bool admin = IsAdmin(agent);
    const bool online = agent->CanReceiveOnline();
    MenuItemInviteChat->setVisible(online && HasRight(agent, kRightInvite));
    MenuItemInitiateChat->setVisible(online && HasRight(agent, kRightInitiate));
    MenuItemMonitorOperator->setVisible(admin || HasRight(agent, kRightMonitor));
    MenuItemInsertChat->setVisible(admin || HasRight(agent, kRightInsert));
    MenuItemInterceptChat->setVisible(admin || HasRight(agent, kRightIntercept));
    MenuItemCloseOperator->setVisible(admin || HasRight(agent, kRightCloseOperator));
    if (!MenuItemMonitorOperator->isVisible() && !MenuItemInsertChat->isVisible() &&
        !MenuItemInterceptChat->isVisible() && !MenuItemCloseOperator->isVisible())
        MenuItem13->setVisible(false);
    MenuItemCloseChat->setVisible(online);
    MenuItemAddToBlackList->setVisible(admin);
}

void TVisitorListFrame::BindItem(QAction* item, QAction* action, bool setCaption) {
    const bool newly = item->property("boundAction").value<QObject*>() != action;
    item->setProperty("boundAction", QVariant::fromValue<QObject*>(action));
    if (action && (setCaption || newly)) {
        const QString hint = action->toolTip().isEmpty() ? action->text() : action->toolTip();
        if (!hint.isEmpty()) item->setText(hint);
    }
}

void TVisitorListFrame::RunMenuItem(QAction* item) {
    auto* action = qobject_cast<QAction*>(item->property("boundAction").value<QObject*>());
    if (!action) return;
    // Looked up at use: the visitor may have left since the menu opened.
    if (!g_BusinessAgent || !g_BusinessAgent->GetVisitorByID(m_hoverVisitorId)) {
        LOG_WARN("TVisitorListFrame::RunMenuItem", "the menu's visitor is gone");
        return;
    }
    if (OnMenuVisitor) OnMenuVisitor(m_hoverVisitorId);
    if (OnRunMenuAction)
        OnRunMenuAction(action);
    else
        action->trigger();
}

void TVisitorListFrame::UpdatePopupMenuItems() {
    BusinessAgent* agent = g_BusinessAgent;
    MenuItemAcceptWaitForLongerVisitor->setEnabled(WaitingVisitorCount && WaitingVisitorCount() > 0);
    Visitor* v = agent && !m_hoverVisitorId.empty() ? agent->GetVisitorByID(m_hoverVisitorId) : nullptr;
    QAction* acting[] = {MenuItemCopyChatID, MenuItemCopyVName,     MenuItemCopyIP,
                         MenuItemCopyAll1,   MenuItemInviteChat,    MenuItemInitiateChat,
                         MenuItemTransfer,   MenuItemAskForSynergy, MenuItemMonitorOperator,
                         MenuItemInsertChat, MenuItemInterceptChat, MenuItemCloseOperator,
                         MenuItemCloseChat,  MenuItemMarkStar};
    if (!v) {
        for (QAction* a : acting) a->setEnabled(false);
        return;
    }
    const int s = v->state;
    MenuItemCopyAll1->setEnabled(true);
    MenuItemCopyIP->setEnabled(true);
    MenuItemCopyVName->setEnabled(true);
    MenuItemCopyChatID->setEnabled(v->IsChatting() || v->WasInChat());

    MenuItemMarkStar->setEnabled(false);
    MenuItemMarkStar->setText(Text(10054, "星标置顶"));
    if (v->IsChattingWithMe(false)) {
        MenuItemMarkStar->setEnabled(true);
        if (v->starred) MenuItemMarkStar->setText(Text(10055, "取消星标置顶"));
        MenuItemMarkStar->setIcon(
            Pictures::Icon(v->starred ? QStringLiteral("grid-star-off") : QStringLiteral("grid-star-on")));
    } else {
        MenuItemMarkStar->setIcon(QIcon());
    }

    if (s != 0 && s != 17) {
        MenuItemInviteChat->setEnabled(false);
        MenuItemInitiateChat->setEnabled(false);
        MenuItem5->setVisible(false);
    } else {
        BindItem(MenuItemInviteChat, m_actions.InviteChat);
        BindItem(MenuItemInitiateChat, m_actions.InitiateChat);
        MenuItemInviteChat->setEnabled(m_actions.InviteChat != nullptr);
        MenuItemInitiateChat->setEnabled(m_actions.InitiateChat != nullptr && !v->IsBcpChat());
        MenuItem5->setVisible(true);
    }
    auto bind = [this](QAction* item, QAction* action, bool enabled, bool setCaption = true) {
        BindItem(item, action, setCaption);
        item->setEnabled(enabled && action != nullptr);
    };
    if (Chatting(s))
        bind(MenuItemTransfer, m_actions.TransferChat, true);
    else
        bind(MenuItemTransfer, m_actions.RespondTransfer, s == 5);
    if (s == 18 && v->joinedBySynergy)
        bind(MenuItemAskForSynergy, m_actions.ExitSynergyChat, true);
    else
        bind(MenuItemAskForSynergy, m_actions.AskForSynergy, s == 2 || s == 19);
    Operator* owner = v->currentChat ? v->currentChat->GetOperator() : nullptr;
    if (s == 14) {
        bind(MenuItemMonitorOperator, m_actions.UnMonitorOperator, true);
    } else {
        const bool may = (s == 3 || s == 20) && owner && owner->type != 5 &&
                         (IsAdmin(agent) || HasRight(agent, kRightMonitor));
        bind(MenuItemMonitorOperator, m_actions.MonitorOperator, may);
    }
    if (s == 18 && v->joinedByInsert) {
        bind(MenuItemInsertChat, m_actions.ExitInsert, true);
    } else {
        const bool may = (s == 3 || s == 14 || s == 20) && !(owner && owner->type == 16);
        bind(MenuItemInsertChat, m_actions.InsertChat, may);
    }
    if (s == 3 || s == 14 || s == 20)
        bind(MenuItemInterceptChat, m_actions.InterceptChat, true, false);
    else
        MenuItemInterceptChat->setEnabled(false);
    const std::string myId = agent->LoginOperator ? agent->LoginOperator->id : std::string();
    if (owner && owner->type != 5 && owner->type != 16 && owner->id != myId)
        bind(MenuItemCloseOperator, m_actions.CloseOperator, true, false);
    else
        MenuItemCloseOperator->setEnabled(false);
    if (s == 1)
        bind(MenuItemCloseChat, m_actions.AcceptChat, true);
    else
        bind(MenuItemCloseChat, m_actions.CloseChat, Chatting(s));
}

void TVisitorListFrame::ToggleVisitorStar(const std::string& vid) {
    BusinessAgent* agent = g_BusinessAgent;
    Visitor* v = agent && !vid.empty() ? agent->GetVisitorByID(vid) : nullptr;
    if (!v) return;
    GeneralConfig* general = AppConfig::GetGeneralConfig();
    if (general->initMarkStarPrompt) {
        ShowCustomMessageBox(
            AppLanguage::GetInstance()->GetText(kListSection, 10057, "星标置顶后的对话将不会自动结束"),
            AppLanguage::GetInstance()->GetText("string", 10188, "系统通知"), 3);
        general->initMarkStarPrompt = false;
        // The notice's nested loop may have run a refresh that removed the visitor.
        v = agent->GetVisitorByID(vid);
        if (!v) return;
    }
    v->starred = !v->starred;
    agent->ActionMarkStar(v, v->starred);
    const QDateTime now = QDateTime::currentDateTime();
    v->starTime = v->starred ? now.toMSecsSinceEpoch() + now.offsetFromUtc() * 1000LL + kEpochFromYearOne : 0;
    RefreshStarCell(m_model->RowOf(vid));
}

void TVisitorListFrame::CopyToClipboard(const std::string& text) {
    if (QClipboard* cb = QGuiApplication::clipboard()) cb->setText(QString::fromStdString(text));
}

void TVisitorListFrame::CopyItem(int which) {
    BusinessAgent* agent = g_BusinessAgent;
    Visitor* v = agent && !m_hoverVisitorId.empty() ? agent->GetVisitorByID(m_hoverVisitorId) : nullptr;
    if (!v) return;
    switch (which) {
        case 0:
            CopyToClipboard(v->GetChatIdText());
            break;
        case 1:
            CopyToClipboard(v->GetDisplayName());
            break;
        case 2:
            CopyToClipboard(v->ip);
            break;
        default: {
            const std::vector<GridColumn> columns = CurrentColumns();
            std::string text;
            for (size_t i = 0; i < columns.size(); ++i) {
                if (columns[i].caption == kBlankCaption) continue;
                text += columns[i].caption + ":" + ShowText(v, columns[i].caption, agent);
                if (i + 1 != columns.size()) text += "\r\n";
            }
            CopyToClipboard(text);
        }
    }
}

// ================================================================ scrolling

int TVisitorListFrame::TopRow() const {
    return Grid->verticalScrollBar()->value() + 1;
}

int TVisitorListFrame::VisibleRows() const {
    const int h = Grid->verticalHeader()->defaultSectionSize();
    return h > 0 ? std::max(1, Grid->viewport()->height() / h) : 1;
}

void TVisitorListFrame::UpdateScrollBar() {
    // The view's own bar follows the rows; one wheel step is three rows.
    Grid->verticalScrollBar()->setSingleStep(1);
    Grid->verticalScrollBar()->setPageStep(VisibleRows());
}

void TVisitorListFrame::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    SetGridSize();
    UpdateScrollBar();
}

// ================================================================ channel pictures

void TVisitorListFrame::AddChannelImage(const std::string& name, const std::string& path) {
    QImageReader reader(QString::fromStdString(path));
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > 4096 || size.height() > 4096) {
        LOG_WARN("TVisitorListFrame::AddChannelImage", "not a usable picture: " + name);
        return;
    }
    reader.setScaledSize(size.scaled(36, 36, Qt::KeepAspectRatio));
    const QImage image = reader.read();
    if (image.isNull()) {
        LOG_WARN("TVisitorListFrame::AddChannelImage", "not a usable picture: " + name);
        return;
    }
    QPixmap pm = QPixmap::fromImage(image);
    pm.setDevicePixelRatio(2.0);
    int index;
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
    m_delegate->extraPictures.remove(it->second);
    m_channelImages.erase(it);
}

bool TVisitorListFrame::HasChannelImage(const std::string& name) const {
    return m_channelImages.count(name) != 0;
}
