/*
 * Builds and runs the operator-to-operator chat pane: an operator tree on the left, tabs,
 * transcript and send box on the right, and a second page for internal notices. The constructor
 * makes no controls; it subscribes to the service, starts the flash timer and registers for
 * messages. EnsureBuilt makes the controls on the first show or in Init, and TakeHeldState then
 * applies what arrived before that. Afterwards messages enter through Notify, which splits them
 * between two handlers, while user input arrives through Qt signals and the event filter. The flag
 * m_built decides whether a setting is applied at once or held.
 */
#include "Frame/OperatorChat/UnitOperatorChatFrame.h"

#include <QActionGroup>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <utility>

#include "Common/config/AppConfig.h"
#include "Component/TCRichEdit.h"
#include "Controls/ControlFonts.h"
#include "Controls/ControlPictures.h"
#include "Controls/TCPageControl.h"
#include "Controls/TCTabSheet.h"
#include "Controls/UnitSearchBoxFrame.h"
#include "Controls/UnitSlideButton.h"
#include "Frame/BrowserFrame/PageUrlManager.h"
#include "Frame/BrowserFrame/UnitChromiumFrame.h"
#include "Frame/OperatorChat/OperatorChatTexts.h"
#include "Frame/OperatorChat/OperatorTreeModel.h"
#include "Frame/OperatorChat/OperatorTreeShape.h"
#include "Frame/OperatorChat/UnitOperatorChatDisplayFrame.h"
#include "XvDownMessage/Operator/GroupInfo.h"
#include "XvDownMessage/Operator/OperatorInfoMsg.h"
#include "agent/AgentFaces.h"
#include "agent/AgentIdentity.h"
#include "agent/AgentLists.h"
#include "agent/AgentLookup.h"
#include "agent/AgentModel.h"
#include "agent/AgentSlots.h"
#include "model/CommonFunc.h"
#include "model/OChatItems.h"
#include "runtime/Dispatch.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "runtime/MsgData.h"
#include "runtime/MsgId.h"
#include "ui/Palette.h"
#include "ui/Pictures.h"

using namespace Quillmead::Vostrel;
using Quillmead::Component::TCRichEdit;

namespace {

// This one list drives both RegisterEvents and UnregisterEvents, so an id added here is also
// released in the destructor. It needs a case as well: Notify names six of these ids for
// NotifyConversation, and the other six reach NotifyStatusAndCalls through its default branch.
constexpr int kFrameEvents[] = {MSG_FRESH_CHATER_COUNT_DONE,
                                MSG_OPERATOR_LIST_INFO,
                                MSG_OPERATOR_SEND_MSG_TO_ME,
                                MSG_SEND_MEDIA_RECEIPT_RST,
                                MSG_ID_158,
                                MSG_ADD_RELATED_CUSTOM_STATUS_INFO_OP_FRAME,
                                MSG_UPDATE_BROWSER_DISPLAY_MODE,
                                MSG_ID_176,
                                MSG_FRESH_CHAT_AND_CALL_NUMBER,
                                MSG_ON_NOTIFY_CALLCENTER_STATUS,
                                MSG_INNER_CALL_HANG_OFF_INFO,
                                MSG_ON_INNER_CALL_IN};

// The operator list is 360 wide where the pane has room and gives up to 60 of it on a narrow
// desk; the conversation keeps at least 410.
constexpr int kLeftWidth = 360;
// The constructor adds both minimum widths and the 1-pixel splitter to get the frame's own
// minimum, 300 + 410 + 1 = 711. resizeEvent uses the same numbers, so a change here moves both
// together.
constexpr int kLeftMinWidth = 300;
constexpr int kClientMinWidth = 410;

// A plain child QWidget paints no background of its own unless auto-fill is on, so the colour is
// put in the palette's Window role and auto-fill enabled. The hover effect in eventFilter changes
// that same role on pnlOperate. The parent owns the returned widget.
QWidget* Panel(QWidget* parent, const char* name, const QColor& colour) {
    auto* w = new QWidget(parent);
    w->setObjectName(QString::fromLatin1(name));
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    w->setPalette(p);
    return w;
}

// The button takes no focus, so clicking it leaves the caret in the send box. The height is fixed
// at 26 and only the width varies, for example 40 for the screenshot button, which has two click
// zones.
QToolButton* ToolButton(QWidget* parent, const char* name, const QString& picture, const QString& hint,
                        int width = 26) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setIcon(Pictures::Icon(picture));
    b->setIconSize(QSize(18, 18));
    b->setToolTip(hint);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setCursor(Qt::PointingHandCursor);
    b->setFixedSize(width, 26);
    return b;
}

QLabel* GreyLabel(QWidget* parent, const char* name, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    QFont f = l->font();
    f.setPixelSize(12);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: %1;").arg(Palette::Css(Palette::CountGrey)));
    return l;
}

// The list holds the glyph in the normal colour first and in the hot colour second, so the order
// of the two calls matters to whoever picks pictures by index. It has no parent; the caller owns
// it, and the frame's destructor deletes the three lists made here.
TImageList* ArrowList(ControlPictures::Glyph glyph) {
    auto* list = new TImageList(14, 14);
    ControlPictures::AddGlyphs(*list, {glyph}, ControlPictures::kNormalColor);
    ControlPictures::AddGlyphs(*list, {glyph}, ControlPictures::kHotColor);
    return list;
}

}  // namespace

// Kept light on purpose of the later build: only the empty layout, the texts and picture lists
// needed by the build, and the listeners are made here. Control pointers stay unset until
// EnsureBuilt, so code that can run earlier must test m_built or the pointer.
TOperatorChatFrame::TOperatorChatFrame(QWidget* owner) : QWidget(owner) {
    setObjectName(QStringLiteral("OperatorChatFrame"));
    setMinimumWidth(kLeftMinWidth + kClientMinWidth + 1);
    FSystemScale = AppLanguage::GetInstance()->GetSystemScale();
    FSearchTips = OpChatText::Q(10022, "搜索客服");
    // The arrow lists must exist before BuildChatTabs runs, because it passes them to the tab
    // control's constructor.
    m_tabArrowLeft = ArrowList(ControlPictures::Glyph::ArrowLeft);
    m_tabArrowRight = ArrowList(ControlPictures::Glyph::ArrowRight);
    m_tabClose = ArrowList(ControlPictures::Glyph::Cross);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // What listens to the service is here from the start; the controls come with the first show
    // (or the first operation that needs them) and take what was held for them then.
    if (const AgentFaces agent = CurrentAgentFaces())
        m_agentEvents.push_back(agent.eventSlots->OnOperatorListInfoComing.Subscribe(
            [this](OperatorInfoMsg* list) { OnOperatorListInfoComingImpl(list); }));
    // The timer ticks every 600 ms from here on, which can be before the controls exist, so its
    // handler must not assume that EnsureBuilt has run.
    Timer_OpMsg_Flash.setInterval(600);
    connect(&Timer_OpMsg_Flash, &QTimer::timeout, this, &TOperatorChatFrame::Timer_OpMsg_FlashTimer);
    Timer_OpMsg_Flash.start();
    // Registration comes last, after the fields above are set. Messages can arrive from this point
    // while m_built is still false, which is why some handlers store their data in m_held fields.
    RegisterEvents();
}

// The controls are made before the base class handles the event. EnsureBuilt returns at once on
// later shows.
void TOperatorChatFrame::showEvent(QShowEvent* event) {
    EnsureBuilt();
    QWidget::showEvent(event);
}

// The steps depend on each other: BuildPages creates the widgets that the following calls fill and
// configure, InitDisplayModeControls needs DisplayFrame, and TakeHeldState comes after all of them
// because it uses the switch, the send box and the tabs.
void TOperatorChatFrame::EnsureBuilt() {
    if (m_built) return;
    // The flag is set before any building, so a nested call returns instead of building twice. It
    // must also be true before TakeHeldState, since SetFontName and ComboFontSizeChange would
    // otherwise store the held values again instead of applying them.
    m_built = true;
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    BuildPages(layout);
    InitLanguage();
    InitDisplayModeControls();
    DisplayFrame->OnResendMsg = [this](const QStringList& fields) { ResendMsg(fields); };

    ApplyTreeSettings();
    SetUpSendEdit();
    SetPageButtonLook(BtnInerMsg, true);
    SetPageButtonLook(BtnInerNotify, false);
    Pages->setCurrentWidget(AdvPanelOperChat);
    ChromiumFrameInerNotify->EnabledProgressBar(true);
    UpdateCallButton();

    TakeHeldState();

    // Made while shown: the new controls are shown and placed before the next paint.
    if (isVisible()) {
        // Qt shows a widget's existing children before it sends the show event, so children
        // created inside showEvent, or later on a visible frame, stay hidden until shown
        // explicitly. Activating the layout gives them their geometry now rather than on a later
        // event.
        AdvPanelTopCtrl->show();
        Pages->show();
        layout->activate();
    }
}

// The top bar keeps its fixed height and the stack takes the rest. Both pages are created here,
// but the notices page gets its address only when BtnInerNotifyClick first runs.
void TOperatorChatFrame::BuildPages(QVBoxLayout* layout) {
    BuildTopBar();
    layout->addWidget(AdvPanelTopCtrl);
    Pages = new QStackedWidget(this);
    Pages->setObjectName(QStringLiteral("Pages"));
    layout->addWidget(Pages, 1);

    AdvPanelOperChat = Panel(Pages, "AdvPanelOperChat", Qt::white);
    auto* chatLayout = new QHBoxLayout(AdvPanelOperChat);
    chatLayout->setContentsMargins(0, 0, 0, 0);
    chatLayout->setSpacing(0);
    BuildLeftColumn(AdvPanelOperChat);
    chatLayout->addWidget(pnlLeft);
    auto* splitter = Panel(AdvPanelOperChat, "Splitter1", Palette::BorderLight);
    // This single pixel is the 1 that appears in the frame's minimum width and in the width sum of
    // resizeEvent. It is a painted line, not a handle that can be dragged.
    splitter->setFixedWidth(1);
    chatLayout->addWidget(splitter);
    BuildConversation(AdvPanelOperChat);
    // The stretch factor sends spare width to the conversation, as pnlLeft has a fixed width that
    // only resizeEvent changes.
    chatLayout->addWidget(pnlClient, 1);
    Pages->addWidget(AdvPanelOperChat);

    AdvPanelInnerNotify = Panel(Pages, "AdvPanelInnerNotify", Qt::white);
    auto* notifyLayout = new QVBoxLayout(AdvPanelInnerNotify);
    notifyLayout->setContentsMargins(0, 0, 0, 0);
    ChromiumFrameInerNotify = new Quillmead::Vostrel::TChromiumFrame(AdvPanelInnerNotify);
    ChromiumFrameInerNotify->setObjectName(QStringLiteral("ChromiumFrameInerNotify"));
    notifyLayout->addWidget(ChromiumFrameInerNotify);
    Pages->addWidget(AdvPanelInnerNotify);
}

void TOperatorChatFrame::ApplyTreeSettings() {
    // The tree settings: grouping picture, checked sort and filter items.
    const int rule = AppConfig::GetOperatorConfig()->Rule;
    // A stored value outside the known range is ignored and the current setting stays. Rule 5 is
    // applied, for instance, while rule 6 or -1 is skipped; the sort order below accepts just 0
    // and 1.
    if (rule >= 0 && rule <= 5) SetFilterRule(rule);
    const int order = AppConfig::GetOperatorConfig()->Sortord;
    if (order == 0 || order == 1) SetSortOrder(order);
    btnSwitch->setIcon(Pictures::Icon(QStringLiteral("group-switch")));
}

// Prepares the send box once, after BuildInput has made it: temporary folder, length limit, texts
// of the paste choice, and the two picture callbacks.
void TOperatorChatFrame::SetUpSendEdit() {
    RichEdit_OP_SendMsg->clear();
    RichEdit_OP_SendMsg->SetTempPath(GetRunTempDir());
    RichEdit_OP_SendMsg->MaxLength = 1500;
    Quillmead::Component::SelectFormLanguage paste;
    paste.Title = OpChatText::Str("TMainForm", 10172, "选择粘贴形式");
    paste.ToPictureText = OpChatText::Str("TMainForm", 10173, "转为图片");
    paste.KeepTextText = OpChatText::Str("TMainForm", 10174, "保留文字");
    paste.Language = AppLanguage::GetInstance()->GetLanguage();  // "en" widens the buttons
    RichEdit_OP_SendMsg->SetFormLanguage(paste);
    // The path comes in by reference, so assigning to it hands the converted file back to the edit
    // before the picture is inserted. Pictures of other format types keep their path.
    RichEdit_OP_SendMsg->OnInsertPicBefore = [this](TCRichEdit*, std::string& path,
                                                    Quillmead::Component::RCFormatType type, bool&) {
        if (type == Quillmead::Component::RC_LOCAL_IMAGE) path = ConvertBmpToJpeg(path);
    };
    // The callback receives the frame as an untyped context pointer, so the object registered here
    // must be this frame. A weak pointer is made from it straight away because the real work is
    // queued.
    RichEdit_OP_SendMsg->SetDbClickImgFun(this, [](void* context, const std::string& path) {
        // Message 1153: the preview runs after the edit's own double click has ended.
        QPointer<TOperatorChatFrame> self(static_cast<TOperatorChatFrame*>(context));
        if (!self || path.empty()) return;
        // The call is queued and the lambda owns a copy of the path, so it does not depend on the
        // caller's string. The frame may be destroyed before the event loop gets to it, which the
        // second test of self catches.
        QMetaObject::invokeMethod(
            self,
            [self, path] {
                if (!self) return;
                self->RichEdit_OP_SendMsg->setFocus();
                self->RichEdit_OP_SendMsg->moveCursor(QTextCursor::End);
                if (self->DisplayFrame) self->DisplayFrame->DbClickImgFunCallBack(path);
            },
            Qt::QueuedConnection);
    });
}

// Applies each held value once and clears it. It must run with m_built already true and all
// controls made; EnsureBuilt guarantees both.
void TOperatorChatFrame::TakeHeldState() {
    // What came while there were no controls.
    if (m_heldDisplayMode) {
        // The display frame did not exist when this message arrived, so it is handed over here,
        // before the switch is set to match. Only the latest such message was kept.
        DisplayFrame->Notify(m_heldDisplayMode);
        if (auto* p = dynamic_cast<CUpdateBrowserDisplayModeData*>(m_heldDisplayMode.get()))
            DisplayModeSwitch->SetState(p->m_nMode == 1 ? bsLeft : bsRight);
        m_heldDisplayMode.reset();
    }
    // std::exchange empties the field while passing its value on, so a held face cannot be applied
    // twice. An empty face means that none was held; for the size below, that mark is 0.
    if (!m_heldFace.isEmpty()) SetFontName(std::exchange(m_heldFace, QString()));
    if (m_heldFontSize > 0) ComboFontSizeChange(std::exchange(m_heldFontSize, 0.0));
    // The earlier call found no buttons and could only set the flag, so the styling is repeated
    // now that they exist.
    if (m_buttonColorsReset) ResetButtonColors();
    if (std::exchange(m_recordPageWanted, false)) DisplayFrame->LoadOperatorChatUrl();
    if (std::exchange(m_everyoneHeld, false)) OpenEveryoneTab();
}

// Messages are cut off first so that Notify cannot run on a frame being taken apart. The tree
// settings are saved while the controls still exist, since Qt deletes child widgets only after
// this body, in the base destructor.
TOperatorChatFrame::~TOperatorChatFrame() {
    UnregisterEvents();
    SaveTreeSettings();
    Timer_OpMsg_Flash.stop();
    // The tabs go before the map that names them.
    if (ChatTabs) {
        // ChatTabs outlives this body, while the map it relates to is cleared below. Without these
        // resets, a page change during teardown could call ChatTabChanged or ChatTabCloseQuery on
        // a partly destroyed frame.
        ChatTabs->OnPageIndexChange = nullptr;
        ChatTabs->OnCloseQuery = nullptr;
    }
    m_tabs.clear();
    delete m_tabArrowLeft;
    delete m_tabArrowRight;
    delete m_tabClose;
}

// ---- construction ----------------------------------------------------------------------------

void TOperatorChatFrame::BuildTopBar() {
    AdvPanelTopCtrl = Panel(this, "AdvPanelTopCtrl", Palette::PanelGrey);
    // The height is the button height plus both vertical margins: 34 + 10 + 10 = 54. Changing one
    // of them means changing the others.
    AdvPanelTopCtrl->setFixedHeight(54);
    auto* bar = new QHBoxLayout(AdvPanelTopCtrl);
    bar->setContentsMargins(10, 10, 10, 10);
    bar->setSpacing(2);
    auto makeButton = [this](const char* name) {
        auto* b = new QPushButton(AdvPanelTopCtrl);
        b->setObjectName(QString::fromLatin1(name));
        b->setFixedSize(84, 34);
        b->setFocusPolicy(Qt::NoFocus);
        b->setCursor(Qt::PointingHandCursor);
        QFont f(kInterfaceFaceLatin);
        f.setPixelSize(14);
        b->setFont(f);
        return b;
    };
    BtnInerMsg = makeButton("BtnInerMsg");
    BtnInerNotify = makeButton("BtnInerNotify");
    bar->addWidget(BtnInerMsg);
    bar->addWidget(BtnInerNotify);
    bar->addStretch(1);
    connect(BtnInerMsg, &QPushButton::clicked, this, &TOperatorChatFrame::BtnInerMsgClick);
    connect(BtnInerNotify, &QPushButton::clicked, this, &TOperatorChatFrame::BtnInerNotifyClick);
}

void TOperatorChatFrame::BuildLeftColumn(QWidget* page) {
    pnlLeft = Panel(page, "pnlLeft", Qt::white);
    pnlLeft->setFixedWidth(kLeftWidth);
    auto* column = new QVBoxLayout(pnlLeft);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    SearchBoxFrame = new TSearchBoxFrame(pnlLeft);
    SearchBoxFrame->setObjectName(QStringLiteral("SearchBoxFrame"));
    SearchBoxFrame->setFixedHeight(32);
    // The hint text was fetched in the constructor, so it is ready whenever the column is built.
    SearchBoxFrame->SetEditTips(FSearchTips);
    column->addWidget(SearchBoxFrame);

    BuildStatistics(column);
    BuildTreeHeader(column);
    // The tree is built as the argument, so it exists before its menus do. The menus receive the
    // proxy because sorting and filtering happen there and not in TreeModel.
    BuildTreeMenus(BuildOperatorTree(column));
}

void TOperatorChatFrame::BuildStatistics(QVBoxLayout* column) {
    auto* statistics = Panel(pnlLeft, "pnlstatistics", Qt::white);
    statistics->setFixedHeight(33);
    auto* stats = new QHBoxLayout(statistics);
    stats->setContentsMargins(10, 0, 10, 0);
    stats->setSpacing(12);
    lblIdle = GreyLabel(statistics, "lblIdle", OpChatText::Q(10019, "在线（7/76）"));
    lblBusy = GreyLabel(statistics, "lblBusy", OpChatText::Q(10018, "忙碌（8/76）"));
    lblAway = GreyLabel(statistics, "lblAway", OpChatText::Q(10017, "离开（6/76）"));
    stats->addWidget(lblIdle);
    stats->addWidget(lblBusy);
    stats->addWidget(lblAway);
    stats->addStretch(1);
    column->addWidget(statistics);
}

void TOperatorChatFrame::BuildTreeHeader(QVBoxLayout* column) {
    pnlOperate = Panel(pnlLeft, "pnlOperate", Qt::white);
    pnlOperate->setFixedHeight(35);
    pnlOperate->setCursor(Qt::PointingHandCursor);
    auto* header = new QHBoxLayout(pnlOperate);
    header->setContentsMargins(6, 0, 6, 0);
    header->setSpacing(2);
    btnExpand =
        ToolButton(pnlOperate, "btnExpand", QStringLiteral("expand-all"), OpChatText::Q(10035, "收起"));
    lblAll = GreyLabel(pnlOperate, "lblAll", OpChatText::Q(10016, "所有在线组（76/80）"));
    btnFreshChatCount = ToolButton(pnlOperate, "btnFreshChatCount", QStringLiteral("titlebar-refresh"),
                                   OpChatText::Q(10045, "刷新"));
    btnSwitch = ToolButton(pnlOperate, "btnSwitch", QStringLiteral("group-switch"),
                           OpChatText::Q(10049, "切换部门/对话组显示"));
    btnSetting =
        ToolButton(pnlOperate, "btnSetting", QStringLiteral("sort-filter"), OpChatText::Q(10050, "排序"));
    header->addWidget(btnExpand);
    header->addWidget(lblAll, 1);
    header->addWidget(btnFreshChatCount);
    header->addWidget(btnSwitch);
    header->addWidget(btnSetting);
    column->addWidget(pnlOperate);
    pnlOperate->installEventFilter(this);
    lblAll->installEventFilter(this);
}

// Sets up three layers: TreeModel holds the rows, the proxy sorts and filters them, and VTree
// shows the proxy. Indexes from the view therefore belong to the proxy and must be mapped before
// they are used on TreeModel. The proxy is returned for the menus.
OperatorTreeProxy* TOperatorChatFrame::BuildOperatorTree(QVBoxLayout* column) {
    TreeModel = new OperatorTreeModel(this);
    // The agent is looked up on every call instead of being captured, so the function follows a
    // change of agent and returns null when there is none. The delegate below uses this same
    // function, and its users must accept null.
    TreeModel->lookup = [](const std::string& id) -> const Operator* {
        return CurrentAgentFaces() ? CurrentAgentFaces().lookup->GetOperatorByID(id) : nullptr;
    };
    // Rows coming or going outside the in-place refresh make it rebuild the next time.
    m_treeShape = std::make_unique<OperatorTreeShape>();
    // Both signals have the same signature, so one loop can connect them; the reset signal takes
    // no arguments and is connected separately. They fire before the model changes, so the shape
    // is already marked invalid when the rows move. The handlers dereference m_treeShape, so it
    // has to be created first.
    for (auto signal :
         {&QAbstractItemModel::rowsAboutToBeInserted, &QAbstractItemModel::rowsAboutToBeRemoved})
        connect(TreeModel, signal, this, [this] { m_treeShape->valid = false; });
    connect(TreeModel, &QAbstractItemModel::modelAboutToBeReset, this,
            [this] { m_treeShape->valid = false; });
    auto* proxy = new OperatorTreeProxy(TreeModel, this);
    // The proxy asks for the order when it needs it, so it keeps no copy that could go stale after
    // SetSortOrder.
    proxy->sortOrder = [this] { return SortOrder(); };
    VTree = new QTreeView(pnlLeft);
    VTree->setObjectName(QStringLiteral("VTree"));
    VTree->setModel(proxy);
    VTree->setHeaderHidden(true);
    VTree->setSortingEnabled(false);
    // A Qt sort proxy keeps the source order until sort is called with a column. This call turns
    // sorting on, while the view's own header sorting stays off so that nothing else changes the
    // column.
    proxy->sort(0);
    VTree->setMouseTracking(true);
    VTree->setUniformRowHeights(true);  // every row is 32 high: no row is measured
    VTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The built-in toggle is off because doubleClicked is also connected to VTreeClick; with both
    // active, the view would expand or collapse a row by itself as well.
    VTree->setExpandsOnDoubleClick(false);
    VTree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    VTree->setFrameShape(QFrame::NoFrame);
    VTree->setIndentation(16);
    VTree->setContextMenuPolicy(Qt::CustomContextMenu);
    VTree->setStyleSheet(
        QStringLiteral("QTreeView { background: white; margin-left: 14px; }"
                       "QTreeView::item:selected { background: white; color: black; }"));
    QFont treeFont(kInterfaceFaceLatin);
    treeFont.setPixelSize(14);
    VTree->setFont(treeFont);
    // The view is the delegate's parent and deletes it; Qt's setItemDelegate does not take
    // ownership.
    VTree->setItemDelegate(new OperatorTreeDelegate(
        TreeModel->lookup,
        [this](const QModelIndex& index, const QSize& size) { return OperatorPicture(index, size); }, VTree));
    column->addWidget(VTree, 1);
    connect(VTree, &QTreeView::clicked, this, &TOperatorChatFrame::VTreeClick);
    connect(VTree, &QTreeView::doubleClicked, this, &TOperatorChatFrame::VTreeClick);
    connect(VTree, &QTreeView::customContextMenuRequested, this, &TOperatorChatFrame::PopupMenu_OpListPopup);
    // Records which branches are open, so that the state survives a rebuild of the rows.
    // Departments keep it in their own GroupItem as 1 or 0, chat groups in m_groupExpanded by id;
    // collapsing a chat group with id "7" stores false under "7". Rows of other kinds are ignored,
    // and nothing is recorded without an agent.
    auto remember = [this](const QModelIndex& index, bool expanded) {
        auto* proxyModel = static_cast<QSortFilterProxyModel*>(VTree->model());
        const QStandardItem* item = TreeModel->itemFromIndex(proxyModel->mapToSource(index));
        if (!item || !CurrentAgentFaces()) return;
        const std::string id = OperatorTreeModel::IdOf(item);
        if (OperatorTreeModel::KindOf(item) == OperatorTreeKind::Department &&
            CurrentAgentFaces().model->GroupTree) {
            // The search can return null when the id is no longer among the departments; the
            // change is then dropped.
            if (GroupItem* d = FindGroupItem(CurrentAgentFaces().model->GroupTree->departments, id))
                d->expanded = expanded ? 1 : 0;
        } else if (OperatorTreeModel::KindOf(item) == OperatorTreeKind::ChatGroup) {
            m_groupExpanded[id] = expanded;
        }
    };
    connect(VTree, &QTreeView::expanded, this, [remember](const QModelIndex& i) { remember(i, true); });
    connect(VTree, &QTreeView::collapsed, this, [remember](const QModelIndex& i) { remember(i, false); });
    return proxy;
}

// The order matters: DisplayFrame comes first because the tabs live in its upper strip, and
// ConnectInput comes last because it connects widgets made by BuildInput and BuildInputBottom.
void TOperatorChatFrame::BuildConversation(QWidget* page) {
    pnlClient = Panel(page, "pnlClient", Qt::white);
    pnlClient->setMinimumWidth(kClientMinWidth);
    auto* column = new QVBoxLayout(pnlClient);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    DisplayFrame = new TOperatorChatDisplayFrame(pnlClient);
    column->addWidget(DisplayFrame, 1);

    BuildChatTabs();
    BuildInput(column);
    BuildInputBottom(column);
    BuildSendKeyMenu();
    ConnectInput();
}

void TOperatorChatFrame::BuildChatTabs() {
    ChatTabs = new TCPageControl(DisplayFrame->pnlTabSet, m_tabArrowLeft, m_tabArrowRight);
    ChatTabs->setObjectName(QStringLiteral("ChatTabs"));
    ChatTabs->SetTabStyle(1);
    ChatTabs->SetTabWidth(120);
    ChatTabs->SetAutoSize(false);
    ChatTabs->SetTabHeight(35);
    // The control serves as a tab strip alone. All chats share the one transcript in DisplayFrame,
    // whose content is switched when the tab changes, so the control's own page area is hidden.
    ChatTabs->ClientPanel->hide();
    // This relies on the display frame having given pnlTabSet a layout in its constructor.
    DisplayFrame->pnlTabSet->layout()->addWidget(ChatTabs);
    ChatTabs->OnPageIndexChange = [this](QObject*, int, int) { ChatTabChanged(); };
    // The allow flag is passed on by reference, so what ChatTabCloseQuery writes to it reaches the
    // tab control.
    ChatTabs->OnCloseQuery = [this](QObject*, int index, bool& allow) { ChatTabCloseQuery(index, allow); };
}

void TOperatorChatFrame::BuildInput(QVBoxLayout* column) {
    auto* line = Panel(pnlClient, "pnlInputLine", Palette::BorderLight);
    line->setFixedHeight(1);
    column->addWidget(line);
    auto* input = Panel(pnlClient, "pnlInput", Qt::white);
    // The area has a fixed height: the tool row takes 36 of the 125, which leaves 89 for the text.
    // Extra height in the column goes to the transcript.
    input->setFixedHeight(125);
    auto* inputLayout = new QVBoxLayout(input);
    inputLayout->setContentsMargins(0, 0, 0, 0);
    inputLayout->setSpacing(0);
    pnlInputTop = Panel(input, "pnlInputTop", Qt::white);
    pnlInputTop->setFixedHeight(36);
    auto* tools = new QHBoxLayout(pnlInputTop);
    tools->setContentsMargins(4, 4, 4, 4);
    tools->setSpacing(4);
    SpeedButtonChooseFontForVisitor = ToolButton(pnlInputTop, "SpeedButtonChooseFontForVisitor",
                                                 QStringLiteral("text"), OpChatText::Q(10051, "字体"));
    SpeedButtonChooseEmution = ToolButton(pnlInputTop, "SpeedButtonChooseEmution", QStringLiteral("emoticon"),
                                          OpChatText::Q(10054, "表情"));
    SpeedButtonMakeScreenshot =
        ToolButton(pnlInputTop, "SpeedButtonMakeScreenshot", QStringLiteral("screen-capture"),
                   OpChatText::Q(10052, "截图"), 40);
    SpeedButtonMakeScreenshot->setIconSize(QSize(32, 18));
    // The clicked signal carries no position, so the filter notes where the mouse was released;
    // ConnectInput uses it to tell the picture from the arrow.
    SpeedButtonMakeScreenshot->installEventFilter(this);
    SpeedButtonSendFile = ToolButton(pnlInputTop, "SpeedButtonSendFile", QStringLiteral("folder"),
                                     OpChatText::Q(10053, "发送文件"));
    SpeedButtonCall = ToolButton(pnlInputTop, "SpeedButtonCall", QStringLiteral("phone-call"),
                                 OpChatText::Q(10065, "拨打电话"), 30);
    // Hidden from the start; EnsureBuilt calls UpdateCallButton once all controls are made.
    SpeedButtonCall->hide();
    for (QToolButton* b : {SpeedButtonChooseFontForVisitor, SpeedButtonChooseEmution,
                           SpeedButtonMakeScreenshot, SpeedButtonSendFile, SpeedButtonCall})
        tools->addWidget(b);
    tools->addStretch(1);
    inputLayout->addWidget(pnlInputTop);
    RichEdit_OP_SendMsg = new TCRichEdit(input);
    RichEdit_OP_SendMsg->setObjectName(QStringLiteral("RichEdit_OP_SendMsg"));
    RichEdit_OP_SendMsg->setFrameShape(QFrame::NoFrame);
    // The filter passes key presses to RichEdit_OP_SendMsgKeyDown before the edit sees them. The
    // custom menu policy below likewise replaces the edit's standard context menu with the one
    // from ConnectInput.
    RichEdit_OP_SendMsg->installEventFilter(this);
    RichEdit_OP_SendMsg->setContextMenuPolicy(Qt::CustomContextMenu);
    inputLayout->addWidget(RichEdit_OP_SendMsg, 1);
    column->addWidget(input);
}

void TOperatorChatFrame::BuildInputBottom(QVBoxLayout* column) {
    pnlInputBottom = Panel(pnlClient, "pnlInputBottom", Qt::white);
    pnlInputBottom->setFixedHeight(30);
    auto* bottom = new QHBoxLayout(pnlInputBottom);
    bottom->setContentsMargins(10, 2, 10, 2);
    bottom->setSpacing(0);
    lblDiaplayCount = GreyLabel(pnlInputBottom, "lblDiaplayCount", QString());
    bottom->addWidget(lblDiaplayCount, 1);
    OPSendButton = new QPushButton(OpChatText::Q(10015, "发送"), pnlInputBottom);
    OPSendButton->setObjectName(QStringLiteral("OPSendButton"));
    OPSendButton->setFocusPolicy(Qt::NoFocus);
    OPSendButton->setMinimumWidth(64);
    // The box is empty when it is built, so there is nothing to send yet.
    OPSendButton->setEnabled(false);
    btnSenSet = new QToolButton(pnlInputBottom);
    btnSenSet->setObjectName(QStringLiteral("btnSenSet"));
    btnSenSet->setIcon(Pictures::Icon(QStringLiteral("arrow-down")));
    btnSenSet->setIconSize(QSize(12, 12));
    btnSenSet->setFocusPolicy(Qt::NoFocus);
    btnSenSet->setFixedWidth(20);
    bottom->addWidget(OPSendButton);
    bottom->addWidget(btnSenSet);
    column->addWidget(pnlInputBottom);
}

void TOperatorChatFrame::BuildSendKeyMenu() {
    PopupMenu_SetKey = new QMenu(this);
    // An action group is exclusive by default, so checking one send key unchecks the other.
    auto* keys = new QActionGroup(this);
    menuitemCtrlEnter = PopupMenu_SetKey->addAction(OpChatText::Q(10020, "Ctrl+Enter发送"));
    menuitemEnter = PopupMenu_SetKey->addAction(OpChatText::Q(10021, "Enter发送"));
    for (QAction* a : {menuitemCtrlEnter, menuitemEnter}) {
        a->setCheckable(true);
        keys->addAction(a);
    }
    // The check marks are read from the configuration each time the menu opens, so a change made
    // elsewhere shows up. Any non-zero SendMsgStyle counts as Ctrl+Enter, and 0 means Enter; the
    // two actions below store 1 and 0.
    connect(PopupMenu_SetKey, &QMenu::aboutToShow, this, [this] {
        const bool ctrl = AppConfig::GetHotKeyConfig()->SendMsgStyle != 0;
        menuitemCtrlEnter->setChecked(ctrl);
        menuitemEnter->setChecked(!ctrl);
    });
    connect(menuitemCtrlEnter, &QAction::triggered, this,
            [] { AppConfig::GetHotKeyConfig()->SendMsgStyle = 1; });
    connect(menuitemEnter, &QAction::triggered, this, [] { AppConfig::GetHotKeyConfig()->SendMsgStyle = 0; });
    connect(btnSenSet, &QToolButton::clicked, this,
            [this] { PopupMenu_SetKey->popup(btnSenSet->mapToGlobal(QPoint(btnSenSet->width() - 10, 0))); });
}

void TOperatorChatFrame::ConnectInput() {
    connect(OPSendButton, &QPushButton::clicked, this, &TOperatorChatFrame::OPSendButtonClick);
    connect(RichEdit_OP_SendMsg, &QTextEdit::textChanged, this,
            &TOperatorChatFrame::RichEdit_OP_SendMsgChange);
    // The font button opens and closes the whole strip below the transcript, which holds the
    // display-mode switch as well as the font lists.
    connect(SpeedButtonChooseFontForVisitor, &QToolButton::clicked, this, [this] {
        DisplayFrame->PanelDisplayMode->setVisible(!DisplayFrame->PanelDisplayMode->isVisible());
    });
    connect(SpeedButtonChooseEmution, &QToolButton::clicked, this,
            &TOperatorChatFrame::SpeedButtonChooseEmutionClick);
    connect(SpeedButtonSendFile, &QToolButton::clicked, this,
            [this] { ActionTransferFileToOperatorExecute(QString()); });
    connect(SpeedButtonMakeScreenshot, &QToolButton::clicked, this, [this] {
        // The right-hand 15 units of the button, scaled, act as the options arrow. At scale 1.0
        // the 40-wide button captures for x from 0 to 24 and opens the options from 25 on; at 1.5
        // the arrow is 22 wide after truncation and the limit moves to 18.
        const int arrow = static_cast<int>(15 * FSystemScale);
        // A negative x means that no release position was noted, and the present cursor position
        // is used instead. The noted one is preferred because the cursor may have moved since the
        // release.
        const QPoint at = m_captureClickAt.x() >= 0
                              ? m_captureClickAt
                              : SpeedButtonMakeScreenshot->mapFromGlobal(QCursor::pos());
        // The position is used up here, so a later click that comes without a mouse release cannot
        // reuse it.
        m_captureClickAt = QPoint(-1, -1);
        // A point outside the button also fails this test and so leads to the options menu, not to
        // a capture.
        if (at.x() >= 0 && at.y() >= 0 && at.x() < SpeedButtonMakeScreenshot->width() - arrow &&
            at.y() < SpeedButtonMakeScreenshot->height()) {
            DealWithScreenCapture();
            return;
        }
        // The menu is placed at the button's lower left corner, in screen coordinates.
        const QPoint corner =
            SpeedButtonMakeScreenshot->mapToGlobal(QPoint(0, SpeedButtonMakeScreenshot->height()));
        Listener listener;
        listener.OnPopupMenuCapture(corner.x(), corner.y());
    });
    connect(SpeedButtonCall, &QToolButton::clicked, this, &TOperatorChatFrame::SpeedButtonCallClick);
    connect(RichEdit_OP_SendMsg, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        QAction* cut = menu.addAction(OpChatText::Q(10008, "剪切"));
        QAction* copy = menu.addAction(OpChatText::Q(10007, "复制"));
        QAction* paste = menu.addAction(OpChatText::Q(10009, "粘贴"));
        const bool selected = RichEdit_OP_SendMsg->GetSelLength() > 0;
        cut->setEnabled(selected);
        copy->setEnabled(selected);
        paste->setEnabled(RichEdit_OP_SendMsg->CanPasteFromClipboard());
        // exec blocks until the menu closes and returns null when it is dismissed, so none of the
        // comparisons below match and the text stays as it is.
        QAction* chosen = menu.exec(RichEdit_OP_SendMsg->mapToGlobal(at));
        if (chosen == cut) RichEdit_OP_SendMsg->cut();
        if (chosen == copy) RichEdit_OP_SendMsg->copy();
        if (chosen == paste) RichEdit_OP_SendMsg->PasteFromClipboard();
    });
}

void TOperatorChatFrame::InitLanguage() {
    BtnInerMsg->setText(OpChatText::Q(10073, "内部消息"));
    BtnInerNotify->setText(OpChatText::Q(10074, "内部通知"));
    OPSendButton->setText(OpChatText::Q(10015, "发送"));
}

// Fills the strip that DisplayFrame owns. The combos are created before ConnectFontCombos, which
// dereferences them.
void TOperatorChatFrame::InitDisplayModeControls() {
    QWidget* strip = DisplayFrame->PanelDisplayMode;
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(10, 5, 10, 5);
    row->setSpacing(10);
    BuildDisplayModeSwitch(strip, row);
    row->addStretch(1);
    BuildFontCombos(strip, row);
    ConnectFontCombos();
}

void TOperatorChatFrame::BuildDisplayModeSwitch(QWidget* strip, QHBoxLayout* row) {
    DisplayModeSwitch = new TSlideButton(strip);
    DisplayModeSwitch->setObjectName(QStringLiteral("DisplayModeSwitch"));
    // Pins the switch to the size it gave itself, so the row layout cannot stretch it.
    DisplayModeSwitch->setFixedSize(DisplayModeSwitch->size());
    // The stored value and the display mode count in opposite directions. A stored 1 means left
    // and display mode 0; anything else means right and display mode 1. The callback below
    // converts back, so switching to the left stores 1 again.
    const BUTTONSTATE first = AppConfig::GetFontConfig()->iOperatorFacade == 1 ? bsLeft : bsRight;
    DisplayModeSwitch->SetState(first);
    DisplayFrame->SetDisplayMode(first == bsLeft ? 0 : 1);
    // The callback is assigned after the first SetState, so applying the stored choice cannot
    // write it back or refresh the page.
    DisplayModeSwitch->OnStateChange = [this](QObject*) {
        const int state = DisplayModeSwitch->GetState() == bsLeft ? 0 : 1;
        DisplayFrame->SetDisplayMode(state);
        DisplayFrame->UpdateOperatorChatDispalyMode();
        // The state is captured by value and the frame is not captured at all, so the dispatched
        // work does not depend on this frame still existing.
        dispatch_main(
            [state] {
                Listener listener;
                listener.OnOptoviSetFacade(state == 0 ? 1 : 0);
            },
            VPOS, true);
    };
    row->addWidget(DisplayModeSwitch);
}

void TOperatorChatFrame::BuildFontCombos(QWidget* strip, QHBoxLayout* row) {
    const QString face = QString::fromStdString(InterfacePackFace());
    ComboFontName = new QComboBox(strip);
    ComboFontName->setObjectName(QStringLiteral("ComboFontName"));
    ComboFontName->setFixedWidth(120);
    ComboFontName->setMaxVisibleItems(5);
    QStringList families = QFontDatabase::families();
    // The list is shown in reverse of Qt's order. Names with '@' are left out because on Windows
    // they denote the rotated variants for vertical writing.
    std::reverse(families.begin(), families.end());
    for (const QString& f : families)
        if (!f.contains('@')) ComboFontName->addItem(f);
    int shownFace = ComboFontName->findText(font().family());
    // A face this desktop lacks: the face it falls back to is what shows.
    if (shownFace < 0) shownFace = ComboFontName->findText(QFontInfo(font()).family());
    // The last resort is the first entry. With no families at all the index stays -1, which a
    // combo box takes as no selection.
    if (shownFace < 0 && ComboFontName->count() > 0) shownFace = 0;
    ComboFontName->setCurrentIndex(shownFace);
    ComboFontSize = new QComboBox(strip);
    ComboFontSize->setObjectName(QStringLiteral("ComboFontSize"));
    ComboFontSize->setFixedWidth(60);
    ComboFontSize->setMaxVisibleItems(5);
    for (int i = 12; i <= 22; ++i) ComboFontSize->addItem(QString::number(i));
    // Takes the system scale out of the font's pixel size before searching: 20 pixels at scale
    // 1.25 give 16, which is index 4 in the list from 12 to 22. A result outside the list gives -1
    // and leaves the box without a selection.
    ComboFontSize->setCurrentIndex(ComboFontSize->findText(
        QString::number(static_cast<int>(std::abs(font().pixelSize()) / FSystemScale))));
    row->addWidget(ComboFontName);
    row->addWidget(ComboFontSize);
    (void)face;
}

void TOperatorChatFrame::ConnectFontCombos() {
    // textActivated fires for a choice made by the user, not for setCurrentIndex, so setting the
    // initial entries in code saves nothing. The change is applied to the frame first, and the
    // listener is then told through dispatch_main with a copied string.
    connect(ComboFontName, &QComboBox::textActivated, this, [this](const QString& name) {
        SetFontName(name);
        const std::string text = name.toStdString();
        dispatch_main(
            [text] {
                Listener listener;
                listener.OnRichEditFontInfo("", text);
            },
            VPOS, true);
    });
    connect(ComboFontSize, &QComboBox::textActivated, this, [this](const QString& size) {
        ComboFontSizeChange(size.toDouble());
        const std::string text = size.toStdString();
        dispatch_main(
            [text] {
                Listener listener;
                listener.OnRichEditFontInfo(text, "");
            },
            VPOS, true);
    });
}

void TOperatorChatFrame::RegisterEvents() {
    for (int id : kFrameEvents) CMsgCenter::GetInstance()->RegMsg(id, this);
}

void TOperatorChatFrame::UnregisterEvents() {
    for (int id : kFrameEvents) CMsgCenter::GetInstance()->UnRegMsg(id, this);
}

// ---- what the main window calls -----------------------------------------------------------------

void TOperatorChatFrame::Init() {
    // Init may be called before the frame was ever shown, and the tree refresh and the notice
    // button below need the controls.
    EnsureBuilt();
    // A failure while filling the tree is logged and goes no further, so the visibility of the
    // notice button is still settled.
    try {
        RefreshOperatorTree();
    } catch (const std::exception& e) {
        LOG_ERROR("TOperatorChatFrame::Init catch error", e.what());
    }
    BtnInerNotify->setVisible(IsAdministrator());
}

void TOperatorChatFrame::ResetButtonColors() {
    // The flag is set even when the buttons do not exist yet. In that case the loop skips the null
    // pointers, and TakeHeldState calls this method again after the build.
    m_buttonColorsReset = true;
    for (QToolButton* b : {btnFreshChatCount, btnSwitch, btnSetting})
        if (b) b->setStyleSheet(QStringLiteral("QToolButton { background: white; border: none; }"));
}

// A load request is remembered when there is no page yet, because it must still happen after the
// build. RefreshRecordPage keeps no such note: without a page there is nothing to refresh.
void TOperatorChatFrame::LoadRecordPage() {
    if (DisplayFrame)
        DisplayFrame->LoadOperatorChatUrl();
    else
        m_recordPageWanted = true;
}

void TOperatorChatFrame::RefreshRecordPage() {
    if (DisplayFrame) DisplayFrame->RefreshPage();
}

void TOperatorChatFrame::HideEmoticonPicker() {
    m_pickerOpen = false;
}

// Sets the face for both the transcript and the send box. Before the build it keeps only the
// latest face, which TakeHeldState applies through this same method.
void TOperatorChatFrame::SetFontName(const QString& face) {
    if (!m_built) {
        m_heldFace = face;
        return;
    }
    DisplayFrame->SetFontName(face.toStdString());
    QFont f = RichEdit_OP_SendMsg->font();
    f.setFamily(face);
    RichEdit_OP_SendMsg->setFont(f);
}

void TOperatorChatFrame::ComboFontSizeChange(double size) {
    if (!m_built) {
        m_heldFontSize = size;
        return;
    }
    // The transcript gets the chosen size as it is; the enlargement below applies to the send box
    // only.
    DisplayFrame->SetFontSize(static_cast<float>(size));
    QFont f = RichEdit_OP_SendMsg->font();
    // The product is truncated, not rounded: size 14 at an enlargement of 1.25 is 17.5 and becomes
    // 17 pixels.
    const int pixels = static_cast<int>(size * AppLanguage::GetInstance()->GetFontEnlargeScale());
    if (pixels <= 0) {
        LOG_ERROR("TOperatorChatFrame::ComboFontSizeChange", "font size " + std::to_string(size));
        f.setPixelSize(14);
    } else {
        f.setPixelSize(pixels);
    }
    RichEdit_OP_SendMsg->setFont(f);
}

// ---- pages -------------------------------------------------------------------------------------

void TOperatorChatFrame::BtnInerMsgClick() {
    Pages->setCurrentWidget(AdvPanelOperChat);
    SetPageButtonLook(BtnInerMsg, true);
    SetPageButtonLook(BtnInerNotify, false);
}

void TOperatorChatFrame::BtnInerNotifyClick() {
    Pages->setCurrentWidget(AdvPanelInnerNotify);
    SetPageButtonLook(BtnInerMsg, false);
    SetPageButtonLook(BtnInerNotify, true);
    // The flag is set and tested in one step, so the notices page is loaded only on the first
    // click. Later clicks just switch to it and keep what it shows.
    if (std::exchange(m_notifyPageLoaded, true)) return;
    const std::string url = TPageUrlManager::Instance().GetPageUrl(56, "");
    if (url.empty()) {
        LOG_WARN("TOperatorChatFrame::BtnInerNotifyClick", "no address for the notices page");
        return;
    }
    ChromiumFrameInerNotify->LoadUrl(QString::fromStdString(url));
}

// The selected button takes the white of the page, so that it appears joined to it, and the other
// takes the grey of the bar. In the second style %2 occurs twice, and arg fills both places with
// the one hover colour.
void TOperatorChatFrame::SetPageButtonLook(QPushButton* button, bool selected) {
    if (!button) return;
    button->setStyleSheet(
        selected ? QStringLiteral("QPushButton { background: white; border: 1px solid white;"
                                  " color: %1; }")
                       .arg(Palette::Css(Palette::AccentStrong))
                 : QStringLiteral("QPushButton { background: %1; border: none;"
                                  " color: black; }"
                                  "QPushButton:hover { background: %2; }"
                                  "QPushButton:pressed { background: %2; }")
                       .arg(Palette::Css(Palette::PanelGrey), Palette::Css(Palette::ButtonHoverPale)));
}

void TOperatorChatFrame::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The left column gets what the conversation's minimum and the splitter leave, within 300 to
    // 360. A width of 740 gives 740 - 410 - 1 = 329, 711 gives 300, and 900 would give 489 but
    // stops at 360. Before the build there is no column to size.
    if (pnlLeft) pnlLeft->setFixedWidth(std::clamp(width() - kClientMinWidth - 1, kLeftMinWidth, kLeftWidth));
}

// Watches the send box, the screenshot button and the tree header. Apart from the keys taken by
// RichEdit_OP_SendMsgKeyDown, events are only observed here and still reach their widget.
bool TOperatorChatFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == RichEdit_OP_SendMsg) {
        // The handler's result is the filter's result: true swallows the key, so the edit never
        // inserts it; false lets the edit handle it as usual.
        if (event->type() == QEvent::KeyPress)
            return RichEdit_OP_SendMsgKeyDown(static_cast<QKeyEvent*>(event));
        if (event->type() == QEvent::FocusIn) RichEdit_OP_SendMsg->moveCursor(QTextCursor::End);
        return false;
    }
    // Where the capture button was clicked: its right-hand part opens the capture options.
    if (watched == SpeedButtonMakeScreenshot && event->type() == QEvent::MouseButtonRelease)
        m_captureClickAt = static_cast<QMouseEvent*>(event)->position().toPoint();
    if (watched == pnlOperate || watched == lblAll) {
        if (event->type() == QEvent::MouseButtonRelease) btnExpandClick();
        // Hover is shown by swapping the Window colour that Panel set, always on pnlOperate even
        // when the label reports the event.
        if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
            QPalette p = pnlOperate->palette();
            p.setColor(QPalette::Window,
                       event->type() == QEvent::Enter ? Palette::HoverGrey : QColor(Qt::white));
            pnlOperate->setPalette(p);
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- events ------------------------------------------------------------------------------------

void TOperatorChatFrame::Notify(const std::shared_ptr<CData>& data) {
    if (!data) return;
    switch (data->GetMsgId()) {
        case MSG_FRESH_CHATER_COUNT_DONE:
        case MSG_FRESH_CHAT_AND_CALL_NUMBER:
        case MSG_SEND_MEDIA_RECEIPT_RST:
        case MSG_OPERATOR_LIST_INFO:
        case MSG_OPERATOR_SEND_MSG_TO_ME:
        case MSG_UPDATE_BROWSER_DISPLAY_MODE:
            NotifyConversation(data);
            return;
        default:
            NotifyStatusAndCalls(data);
            return;
    }
}

// Each id implies a certain data class. The casts check that, and a message with the wrong payload
// is logged and dropped instead of being read as something else.
void TOperatorChatFrame::NotifyConversation(const std::shared_ptr<CData>& data) {
    const std::string cat = "TOperatorChatFrame::Notify" + std::to_string(__LINE__);
    switch (data->GetMsgId()) {
        case MSG_FRESH_CHATER_COUNT_DONE:
            if (!dynamic_cast<CNormalStringData*>(data.get()))
                LOG_ERROR(cat, "MSG_FRESH_CHATER_COUNT_DONE ptr == NULL");
            return;  // nothing raises it; its XML route is not kept
        case MSG_FRESH_CHAT_AND_CALL_NUMBER: {
            auto* p = dynamic_cast<CNormalStringData*>(data.get());
            if (!p) {
                LOG_ERROR(cat, "MSG_FRESH_CHAT_AND_CALL_NUMBER ptr == NULL");
                return;
            }
            RefreshChatAndCallNumber(p->m_strValue);
            return;
        }
        case MSG_SEND_MEDIA_RECEIPT_RST: {
            auto* p = dynamic_cast<CSendMdiaReceipt*>(data.get());
            if (!p) {
                LOG_ERROR(cat, "MSG_SEND_MEDIA_RECEIPT_RST ptr == NULL");
                return;
            }
            OnSendMediaReceiptImpl(p->m_stParam);
            return;
        }
        case MSG_OPERATOR_LIST_INFO: {
            // The message only signals that a list is ready; the list itself is read from the
            // agent, which may be absent. It goes to the same handler as the subscription made in
            // the constructor.
            if (!CurrentAgentFaces() || !CurrentAgentFaces().lists->OperatorListMsg) {
                LOG_ERROR(cat, "POperatorInfoMsg == NULL");
                return;
            }
            OnOperatorListInfoComingImpl(CurrentAgentFaces().lists->OperatorListMsg.get());
            return;
        }
        case MSG_OPERATOR_SEND_MSG_TO_ME:
            return;
        case MSG_UPDATE_BROWSER_DISPLAY_MODE: {
            auto* p = dynamic_cast<CUpdateBrowserDisplayModeData*>(data.get());
            if (!p) {
                LOG_ERROR(cat, "MSG_UPDATE_BROWSER_DISPLAY_MODE ptr == NULL");
                return;
            }
            if (!m_built) {
                // Holds the shared pointer, so the data stays alive until the build. A newer
                // message replaces an older one, since only the last look matters.
                m_heldDisplayMode = data;  // the record page's look, once it is made
                return;
            }
            // Mode 1 means left here, as with the stored iOperatorFacade and unlike
            // SetDisplayMode, where left is 0.
            if (DisplayModeSwitch) DisplayModeSwitch->SetState(p->m_nMode == 1 ? bsLeft : bsRight);
            return;
        }
        default:
            return;
    }
}

// Handles the ids that Notify does not list itself, with the same check of the payload class as
// NotifyConversation. Ids that match no case are ignored.
void TOperatorChatFrame::NotifyStatusAndCalls(const std::shared_ptr<CData>& data) {
    const std::string cat = "TOperatorChatFrame::Notify" + std::to_string(__LINE__);
    switch (data->GetMsgId()) {
        case MSG_ID_158:
            ClearCustomStatusImages();
            return;
        case MSG_ADD_RELATED_CUSTOM_STATUS_INFO_OP_FRAME: {
            auto* p = dynamic_cast<CAddOpFrameCustomStatusInfoData*>(data.get());
            if (!p) {
                LOG_ERROR(cat, "MSG_ADD_RELATED_CUSTOM_STATUS_INFO_OP_FRAME ptr == NULL");
                return;
            }
            AddRelatedCustomStatusInfo_OpFrame(p->m_bHasPicture, p->m_pImageIndex, p->m_strName,
                                               p->m_strStatusCode, p->m_strIconFile);
            return;
        }
        case MSG_ID_176: {
            // The flag is set with the first message, whether the tab opens now or after the
            // build, so repeats do not bring the tab to the front again.
            if (std::exchange(m_everyoneOpened, true)) return;
            if (m_built)
                OpenEveryoneTab();
            else
                m_everyoneHeld = true;
            return;
        }
        case MSG_ON_NOTIFY_CALLCENTER_STATUS: {
            auto* p = dynamic_cast<CHandleCallCenterStatus*>(data.get());
            if (!p) {
                LOG_ERROR(cat, "MSG_ON_NOTIFY_CALLCENTER_STATUS ptr == NULL");
                return;
            }
            // Only the permission is stored and no control is touched, so this also works before
            // the build.
            FCallAllowed = p->m_bFlag;
            return;
        }
        case MSG_INNER_CALL_HANG_OFF_INFO: {
            auto* p = dynamic_cast<CInnerCallHangOffInfo*>(data.get());
            if (!p) {
                LOG_ERROR(cat, "CInnerCallHangOffInfo ptr == NULL");
                return;
            }
            HandleInnerCallHangOffInfo(p->m_nType, p->m_bCaller, p->m_strOtherOperatorId);
            return;
        }
        case MSG_ON_INNER_CALL_IN: {
            auto* p = dynamic_cast<CNormalStringData*>(data.get());
            if (!p) {
                LOG_ERROR(cat, "MSG_ON_INNER_CALL_IN ptr == NULL");
                return;
            }
            HandleInnerCallForChatTab(p->m_strValue);
            return;
        }
        default:
            return;
    }
}

// Needs the controls, so callers check m_built or run from TakeHeldState. The tab is made active
// before the current chat items are asked for. SetChatItems only stores the pointer, without
// owning it, so the update call has to follow for the transcript to change.
void TOperatorChatFrame::OpenEveryoneTab() {
    TCTabSheet* tab = GetOrCreateChatTab(OpChatID{OpChatKind::Everyone, ""});
    ChatTabs->SetActivePage(tab);
    DisplayFrame->SetChatItems(GetCurrentChatItems());
    DisplayFrame->UpdateOperatorChatDispaly();
}

// Without an agent or a logged-in operator the answer is false, so Init then hides the notice
// button. The tests run left to right and keep the pointers from being followed when they are
// null.
bool TOperatorChatFrame::IsAdministrator() const {
    const AgentFaces agent = CurrentAgentFaces();
    return agent && agent.identity->LoginOperator &&
           agent.identity->LoginOperator->type == OperatorType::Administrator;
}

void TOperatorChatFrame::ShowNotice(const std::string& text, int kind) {
    const AgentFaces agent = CurrentAgentFaces();
    const std::string caption = OpChatText::Str("String", 10044, "Vostrel通知");
    // The message box is a callback that may not be set. Without it, or without an agent, the text
    // goes to the log and kind has no effect.
    if (agent && agent.eventSlots->ShowMessageBox) {
        agent.eventSlots->ShowMessageBox(text, caption, kind);
        return;
    }
    LOG_WARN("TOperatorChatFrame", "notice: " + text);
}
