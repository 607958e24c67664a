/*
 * Builds the visitor grid and keeps it in step with the agent's visitors. The constructor creates
 * the view, header, model and delegate, gives them hooks back into the frame, and only then
 * registers for messages. From there control comes in three ways: messages through Notify, the
 * refresh timer, and the grid's own signals. The hooks share the column list m_columns and look
 * visitors up by row or id at each call instead of holding on to them, so a visitor that has gone
 * yields an empty answer.
 */
#include "Frame/VisitorList/UnitVisitorListFrame.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QMenu>
#include <QScrollBar>
#include <QTableView>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "Common/Constants.h"
#include "Frame/VisitorList/VisitorCellDelegate.h"
#include "Frame/VisitorList/VisitorGridModel.h"
#include "Frame/VisitorList/VisitorGridRows.h"
#include "Frame/VisitorList/VisitorGridView.h"
#include "Frame/VisitorList/VisitorListFrameShared.h"
#include "agent/AgentFaces.h"
#include "agent/AgentLookup.h"
#include "model/Visitor.h"
#include "runtime/Loger.h"
#include "runtime/MsgData.h"
#include "runtime/MsgId.h"
#include "runtime/UiActivity.h"
#include "ui/CommonUi.h"
#include "ui/Palette.h"

using namespace Quillmead::Vostrel;
using namespace Quillmead::Vostrel::VisitorGrid;
using namespace VisitorListFrameShared;

namespace {

// The constructor registers and the destructor unregisters from this one list, so the two cannot
// drift apart. Each id here has its case in Notify; a new one needs both.
constexpr int kMsgIds[] = {MSG_ID_164,
                           MSG_ID_165,
                           MSG_ADJUST_FOR_VISITORLIST,
                           MSG_ON_NEXT_OR_PREV_CHATTING_WITH_ME_VISITOR,
                           MSG_VISITROE_SEARCH_CHANGE,
                           MSG_ID_170,
                           MSG_ON_OPTIMIZE_CLICK,
                           MSG_UPDATE_VISITOR_INFO_TO_UI};

// Notes the operator's input as activity that may change visitors (the timer's refresh then walks
// them again); the input goes on as usual.
class InputActivityNote : public QObject {
public:
    // Installed on the application, so it sees the input of every window in the GUI thread, not
    // just the list's. The owner deletes it, and Qt drops a deleted filter by itself.
    explicit InputActivityNote(QObject* owner) : QObject(owner) {}
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::Wheel:
            case QEvent::Drop:
            case QEvent::InputMethod:
            case QEvent::Shortcut:
                UiActivity::Note();
                break;
            default:
                break;
        }
        return false;
    }
};

}  // namespace

// ================================================================ construction

TVisitorListFrame::TVisitorListFrame(QWidget* owner) : QWidget(owner) {
    setObjectName(QStringLiteral("TVisitorListFrame"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Palette::White);
    setPalette(pal);

    // The order matters: BuildGrid creates the model, delegate and header that the next two steps
    // write hooks into and connect.
    BuildGrid();
    BuildCellHooks();
    ConnectGrid();
    BuildRowMenu();
    BuildRefreshTimer();

    // Until the columns are set from the settings, the list shows the default ones.
    m_scale = AppLanguage::GetInstance()->GetSystemScale();
    // A column setting is a list of key=number pairs joined by commas. With nothing stored, four
    // columns are set up: the star with 26, then id with 64, state with 80 and name with 120.
    AssignGridCols(AppConfig::GetGeneralConfig()->MinFormGridCol.empty()
                       ? std::string(SharedText::kStarColumnKey) + "=26," +
                             VisitorColumnCaption(VisitorColumn::Id) + "=64," +
                             VisitorColumnCaption(VisitorColumn::State) + "=80," +
                             VisitorColumnCaption(VisitorColumn::Name) + "=120"
                       : AppConfig::GetGeneralConfig()->MinFormGridCol);

    // Registered only after everything is built, because Notify reaches straight for the grid, the
    // header and the timer.
    for (int id : kMsgIds) CMsgCenter::GetInstance()->RegMsg(id, this);
    QCoreApplication::instance()->installEventFilter(new InputActivityNote(this));
    m_ready = true;
}

TVisitorListFrame::~TVisitorListFrame() {
    // Unregistering comes first, so no message finds a frame being torn down. The columns can
    // still be saved here since the child widgets live until the QWidget base is destroyed.
    for (int id : kMsgIds) CMsgCenter::GetInstance()->UnRegMsg(id, this);
    SaveColsToConfig();
}

// Ownership runs through Qt parents: the grid and the model belong to the frame, the header and
// the delegate to the grid. Nothing here is deleted by hand.
void TVisitorListFrame::BuildGrid() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Grid = new VisitorGridView(Palette::White, this);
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
    // Clicks on the header must not reorder rows through Qt; the row order is left to the model.
    Grid->setSortingEnabled(false);
    Grid->setMouseTracking(true);
    Grid->setStyleSheet(
        QStringLiteral("QTableView{background:%1;border:none;}").arg(Palette::Css(Palette::White)));
    m_header->setFixedHeight(22);
    // The caption is looked up at each call by logical index, so a dragged column keeps its
    // caption and a new column list needs no new hook. An index outside the list gives an empty
    // caption.
    m_header->captionOf = [this](int logical) {
        return logical >= 0 && logical < static_cast<int>(m_columns.size()) ? m_columns[logical].caption
                                                                            : std::string();
    };
    layout->addWidget(Grid);
}

void TVisitorListFrame::BuildCellHooks() {
    m_cellContext.channelImage = [this](const std::string& name) {
        // A channel without a picture gives -1, which cannot be mistaken for an index.
        auto it = m_channelImages.find(name);
        return it == m_channelImages.end() ? -1 : it->second;
    };
    // A row out of the view is written from its visitor when it is first shown or read.
    m_model->LazyFill = [this](int row, GridRow& out) {
        const AgentFaces agent = CurrentAgentFaces();
        // The kinds and the columns run in parallel; while their sizes differ, the row is left
        // alone rather than written with cells that do not match.
        if (!agent || m_columnKinds.size() != m_columns.size()) return false;
        // The row carries only the visitor's id. If the visitor has gone meanwhile, the lookup
        // finds nothing and the row stays as it was.
        Visitor* v = agent.lookup->GetVisitorByID(out.id);
        if (!v) return false;
        m_cellContext.agent = CurrentAgentFaces();
        FillGridRow(v, row, out);
        return true;
    };
    m_model->ToolTip = [this](int row, int column) -> QString {
        if (column < 0 || column >= static_cast<int>(m_columns.size())) return {};
        const std::string& caption = m_columns[static_cast<size_t>(column)].caption;
        // A negative row stands for the header, whose tip is the full caption; the star column has
        // no header tip.
        if (row < 0)
            return column == 0 ? QString() : Qt::convertFromPlainText(QString::fromStdString(caption));
        const GridColumn& shown = m_columns[static_cast<size_t>(column)];
        const std::string text = column == 0 ? StarShowText(VisitorOfRow(row))
                                             : ShowText(VisitorOfRow(row), shown.column, CurrentAgentFaces());
        // Qt shows a tip that looks like HTML as rich text. The conversion escapes it, so a
        // visitor named "<b>x" appears exactly like that.
        return text.empty() ? QString() : Qt::convertFromPlainText(QString::fromStdString(text));
    };
    // Checks the range before running the test, so a column index outside the list answers no. The
    // delegate's hooks copy this local lambda, because they outlive the function.
    auto columnIs = [this](int column, auto test) {
        return column >= 0 && column < static_cast<int>(m_columns.size()) &&
               test(m_columns[static_cast<size_t>(column)].column);
    };
    m_delegate->highlighted = [columnIs](int c) { return columnIs(c, IsHighlightedColumn); };
    m_delegate->attentionColumn = [columnIs](int c) {
        return columnIs(c, [](VisitorColumn k) { return k == VisitorColumn::Attention; });
    };
    m_delegate->stateColumn = [columnIs](int c) {
        return columnIs(c, [](VisitorColumn k) { return k == VisitorColumn::State; });
    };
    // Asked of the visitor at each call, so the count is never older than the drawing; a row
    // without a visitor counts 0.
    m_delegate->unread = [this](int row) {
        Visitor* v = VisitorOfRow(row);
        return v ? v->GetNewMsgCount() : 0;
    };
}

void TVisitorListFrame::ConnectGrid() {
    // Mouse events of a scroll area arrive at its viewport, not at the view, so that is where the
    // filters have to sit, for the grid as well as the header.
    Grid->viewport()->installEventFilter(this);
    m_header->viewport()->installEventFilter(this);
    connect(Grid, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        CMsgCenter::GetInstance()->SendMsg(MSG_ON_SEARCH_EDIT_KILL_FOCUS,
                                           std::make_shared<CData>(MSG_ON_SEARCH_EDIT_KILL_FOCUS));
        GridClickCell(index.row(), index.column());
    });
    // The first click of a double click has already come through clicked, so GridClickCell runs
    // before GridDblClickCell.
    connect(Grid, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { GridDblClickCell(index.row()); });
    connect(m_header, &QHeaderView::sectionMoved, this,
            [this](int logical, int, int newVisual) { HeaderSectionMoved(logical, newVisual); });
    connect(m_header, &QHeaderView::sectionResized, this, [this](int logical, int oldSize, int newSize) {
        HeaderSectionResized(logical, oldSize, newSize);
    });

    TimerMoveHeader = new QTimer(this);
    // One start gives one timeout, and a start while it is running begins the 100 ms anew, so a
    // burst of starts raises the flag just once.
    TimerMoveHeader->setSingleShot(true);
    TimerMoveHeader->setInterval(100);
    connect(TimerMoveHeader, &QTimer::timeout, this, [this] { NeedUpdateHeadersIndex = true; });
}

void TVisitorListFrame::BuildRefreshTimer() {
    VisitorListFrameTimer = new QTimer(this);
    VisitorListFrameTimer->setObjectName(QStringLiteral("VisitorListFrameTimer"));
    VisitorListFrameTimer->setInterval(VisitorListRefreshUnitMs());
    connect(VisitorListFrameTimer, &QTimer::timeout, this, [this] {
        // While the agent is stopping, the tick does nothing at all: neither the refresh nor the
        // OnTimerTick callback runs. Otherwise the callback follows the refresh and so finds the
        // rows already updated.
        if (IsAgentStopping()) return;
        RefreshOnTick();
        if (OnTimerTick) OnTimerTick();
    });
    VisitorListFrameTimer->start();
}

// ================================================================ events

void TVisitorListFrame::Notify(const std::shared_ptr<CData>& data) {
    // Empty data is ignored. Messages with a payload check its type by a cast; a payload of the
    // wrong type is logged and dropped.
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
            // Only the type of the payload is checked; the number in it is not used.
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

// Three common scales have fixed heights, compared with a tolerance because the scale is a float.
// Other scales give 29.5 times the scale, cut to a whole number: 1.75 gives 51, 2.0 gives 59.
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
    // Keeps odd scales usable: 0.5 would give 14 and becomes 16, 10 would give 295 and becomes
    // 200.
    h = std::clamp(h, 16, 200);
    // Rows and header share one height. The scroll bar follows last, since the number of rows that
    // fit has changed.
    Grid->verticalHeader()->setDefaultSectionSize(h);
    m_header->setFixedHeight(h);
    UpdateScrollBar();
}

void TVisitorListFrame::ApplyTimerSlice() {
    // The setting counts refresh units, not milliseconds. A stored 0 or negative value becomes 1,
    // as an interval of 0 would make the timer fire without pause.
    const int slice = std::clamp(AppConfig::GetGeneralConfig()->TimerSlice, 1, 3600);
    VisitorListFrameTimer->setInterval(slice * VisitorListRefreshUnitMs());
    // Refreshes at once; otherwise the list would stay old for up to a whole new interval, as
    // setInterval restarts a running timer.
    UpdateVisitorInfoToUI();
}

void TVisitorListFrame::SetChatActions(const VisitorMenuActions& actions) {
    m_actions = actions;
}

void TVisitorListFrame::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The grid takes its new size first, so that the scroll bar is worked out from current
    // measures.
    SetGridSize();
    UpdateScrollBar();
}
