// The panes of the main window, built once at construction: the navigation bar, the client area,
// the visitor pane with its splitters, the other panes of the stack, the notice strip and the
// window's timers.

#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "Common/language/AppLanguage.h"
#include "Controls/TCSplitView.h"
#include "Frame/BrowserFrame/UnitSinglePageForms.h"
#include "Frame/BrowserFrame/UnitWebPageFrame.h"
#include "Frame/CallCenter/UnitCallCenterFrame.h"
#include "Frame/MainFrame/UnitMainActionFrame.h"
#include "Frame/MainFrame/UnitMainNavigationFrame.h"
#include "Frame/MainFrame/UnitMainTitlebarFrame.h"
#include "Frame/OperatorChat/UnitOperatorChatFrame.h"
#include "Frame/OperatorInfo/UnitMainNaviOperatorInfoFrame.h"
#include "Frame/SidePanel/UnitVisitorChatOperationUpFrame.h"
#include "Frame/Tray/UnitTrayFrame.h"
#include "Frame/VisitorChat/UnitVisitorChatDisplayFrame.h"
#include "Frame/VisitorChat/UnitVisitorChatInputFrame.h"
#include "Frame/VisitorChat/UnitVisitorChatVoiceFrame.h"
#include "Frame/VisitorList/UnitVisitorChatToolbarFrame.h"
#include "Frame/VisitorList/UnitVisitorListFrame.h"
#include "Frame/VisitorList/UnitVisitorListSortFrame.h"
#include "agent/AgentLookup.h"
#include "forms/MainForm/HiddenPagePolish.h"
#include "forms/MainForm/MainFormSkeleton.h"
#include "forms/MainForm/UnitMainForm.h"
#include "forms/NotifyManage.h"
#include "forms/OptionsSheets.h"
#include "model/Visitor.h"
#include "runtime/Loger.h"
#include "session/SessionContext.h"
#include "ui/CornerStack.h"
#include "ui/Palette.h"
#include "ui/Pictures.h"

namespace {

// The options dialog's sort sheet sets the keys of this list: it is built from here while the
// list lives.
void OfferVisitorListSortSheet(TVisitorListFrame* list) {
    SetOptionsSheetBuilder(
        OptionsSheet::VisitorListSort,
        [list](QWidget* owner) -> OptionsSheetPage {
            auto* sort = new TVisitorListSortFrame(owner, list);
            return {sort, [sort] { sort->InitShowState(); }, [sort] { sort->SaveConfig(); }};
        },
        list);
}

QWidget* Panel(QWidget* parent, const char* name) {
    auto* w = new QWidget(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// A layout without margins that holds one widget.
void Hold(QWidget* panel, QWidget* child) {
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(child);
}

QSplitter* Splitter(const char* name, Qt::Orientation orientation) {
    auto* s = new QSplitter(orientation);
    s->setObjectName(QString::fromLatin1(name));
    s->setChildrenCollapsible(false);
    s->setHandleWidth(1);
    s->setStyleSheet(
        QStringLiteral("QSplitter::handle { background: %1; }").arg(Palette::Css(Palette::MainDivider)));
    return s;
}

}  // namespace

void TMainForm::BuildPanes() {
    MainFormFrame1 = new TMainFormFrame(this);
    MainFormFrame1->setObjectName(QStringLiteral("MainFormFrame1"));
    MainFormFrame1->SetAgent(m_agent.lookup);
    m_parking = MainFormFrame1->CEFWindowParentHistoryBack;

    auto* root = new QHBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    BuildNavigationBar(root);
    BuildClientArea(root);
    BuildVisitorPane();
    BuildVisitorList();
    BuildChatContent();
    BuildStackPanes();
    TTrayFrame1 = new TTrayFrame(this);
    TTrayFrame1->setObjectName(QStringLiteral("TTrayFrame1"));
    TTrayFrame1->setFixedSize(0, 0);
    TTrayFrame1->hide();
    FloatSmoothPanel = Panel(this, "FloatSmoothPanel");
    FloatSmoothPanel->hide();

    BuildNoticeStrip();

    BuildFormTimers();
    StartTimers();
}

void TMainForm::BuildNavigationBar(QHBoxLayout* root) {
    // The left navigation bar: operator, entries, logo strip.
    pnlLeft = Panel(this, "pnlLeft");
    pnlLeft->setFixedWidth(120);
    auto* left = new QVBoxLayout(pnlLeft);
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(0);
    TMainNaviOperatorInfoFrame1 = new TMainNaviOperatorInfoFrame(pnlLeft);
    TMainNaviOperatorInfoFrame1->setObjectName(QStringLiteral("TMainNaviOperatorInfoFrame1"));
    TMainNaviOperatorInfoFrame1->setFixedHeight(84);
    left->addWidget(TMainNaviOperatorInfoFrame1);
    TMainNavigationFrame1 = new Quillmead::Vostrel::TMainNavigationFrame(pnlLeft);
    TMainNavigationFrame1->setObjectName(QStringLiteral("TMainNavigationFrame1"));
    left->addWidget(TMainNavigationFrame1, 1);
    ConnectPageSwitching();
    BuildLogoStrip(left);
    left->addWidget(pnlLogo);
    root->addWidget(pnlLeft);
}

void TMainForm::BuildLogoStrip(QVBoxLayout* left) {
    pnlLogo = Panel(pnlLeft, "pnlLogo");
    pnlLogo->setFixedHeight(62);
    // The logo strip continues the navigation's dark bar.
    pnlLogo->setAutoFillBackground(true);
    QPalette logo = pnlLogo->palette();
    logo.setColor(QPalette::Window, Palette::NavigationDark);
    logo.setColor(QPalette::WindowText, Palette::MainNavText);
    pnlLogo->setPalette(logo);
    imageVostrel = new QLabel(QStringLiteral("Vostrel"), pnlLogo);
    imageVostrel->setObjectName(QStringLiteral("imageVostrel"));
    imageVostrel->setAlignment(Qt::AlignCenter);
    // Light on the dark bar (the program's style colours labels dark).
    imageVostrel->setStyleSheet(QStringLiteral("color: %1;").arg(Palette::Css(Palette::MainNavText)));
    imageVostrel->setGeometry(0, 30, 120, 20);
    imageLogo = new QLabel(pnlLogo);
    imageLogo->setPixmap(Pictures::Pixmap(QStringLiteral("logo"), QSize(24, 24), imageLogo));
    imageLogo->setObjectName(QStringLiteral("imageLogo"));
    imageLogo->setAlignment(Qt::AlignCenter);
    imageLogo->setGeometry(20, 30, 24, 24);
    imageLogo->hide();
    labelBottomMore = new QLabel(QStringLiteral("···"), pnlLogo);
    labelBottomMore->setObjectName(QStringLiteral("labelBottomMore"));
    labelBottomMore->move(50, 4);
    labelBottomMore->adjustSize();
    labelBottomMore->hide();
    auto* expand = new QToolButton(pnlLogo);
    expand->setObjectName(QStringLiteral("btnNaviExpand"));
    expand->setFocusPolicy(Qt::NoFocus);
    expand->setAutoRaise(true);
    expand->setToolButtonStyle(Qt::ToolButtonIconOnly);
    expand->setIcon(Pictures::Icon(QStringLiteral("arrow-left"), Palette::MainNavText));
    expand->setIconSize(QSize(14, 14));
    expand->setGeometry(98, 0, 22, 25);
    expand->hide();
    btnNaviExpand = expand;
    connect(expand, &QToolButton::clicked, this, [this] { btnNaviExpandClick(); });
}

void TMainForm::BuildClientArea(QHBoxLayout* root) {
    // The client area: title bar, the pane in front, the status bar.
    pnlClient = Panel(this, "pnlClient");
    auto* client = new QVBoxLayout(pnlClient);
    client->setContentsMargins(0, 0, 0, 0);
    client->setSpacing(0);
    TMainTitlebarFrame1 = new Quillmead::Vostrel::TMainTitlebarFrame(pnlClient);
    TMainTitlebarFrame1->setObjectName(QStringLiteral("TMainTitlebarFrame1"));
    TMainTitlebarFrame1->SetHost(this);
    client->addWidget(TMainTitlebarFrame1);
    // The popups of the lower right corner leave the title bar and the chat toolbar in view.
    CornerStack::Hold(TMainTitlebarFrame1);
    PageStack = new QStackedWidget(pnlClient);
    PageStack->setObjectName(QStringLiteral("PageStack"));
    m_hiddenPagePolish = new HiddenPagePolish(PageStack);
    client->addWidget(PageStack, 1);
    pnlBottom = Panel(pnlClient, "pnlBottom");
    pnlBottom->setFixedHeight(24);
    auto* bottom = new QHBoxLayout(pnlBottom);
    bottom->setContentsMargins(20, 0, 8, 0);
    bottom->setSpacing(19);
    StatusBar = Panel(pnlBottom, "StatusBar");
    auto* status = new QHBoxLayout(StatusBar);
    status->setContentsMargins(0, 0, 0, 0);
    status->setSpacing(11);
    for (const char* name : {"StatusCompany", "StatusAccount", "StatusRole"}) {
        auto* label = new QLabel(StatusBar);
        label->setObjectName(QString::fromLatin1(name));
        label->setTextFormat(Qt::PlainText);
        status->addWidget(label);
    }
    status->addStretch(1);
    bottom->addWidget(StatusBar, 1);
    client->addWidget(pnlBottom);
    root->addWidget(pnlClient, 1);
}

void TMainForm::BuildVisitorPane() {
    // The visitor pane: toolbar above the visitor area.
    PanelVisitor = Panel(PageStack, "PanelVisitor");
    auto* visitor = new QVBoxLayout(PanelVisitor);
    visitor->setContentsMargins(0, 0, 0, 0);
    visitor->setSpacing(0);
    TVisitorChatToolbarFrame1 = new TVisitorChatToolbarFrame(PanelVisitor);
    TVisitorChatToolbarFrame1->setObjectName(QStringLiteral("TVisitorChatToolbarFrame1"));
    TVisitorChatToolbarFrame1->setFixedHeight(55);
    visitor->addWidget(TVisitorChatToolbarFrame1);
    CornerStack::Hold(TVisitorChatToolbarFrame1);
    pnlChat = Panel(PanelVisitor, "pnlChat");
    visitor->addWidget(pnlChat, 1);

    // The visitor area's panels and splitters, arranged for the stored mode before the panes are
    // built into them: a built pane moved into a splitter is re-polished through its whole tree.
    pnlChatLeft = Panel(nullptr, "pnlChatLeft");
    pnlChatRight = Panel(nullptr, "pnlChatRight");
    pnlChatModule = Panel(nullptr, "pnlChatModule");
    pnlChatContent = Panel(nullptr, "pnlChatContent");
    pnlInput = Panel(nullptr, "pnlInput");
    pnlOperation = Panel(nullptr, "pnlOperation");
    pnlOperationUp = Panel(nullptr, "pnlOperationUp");
    pnlOperationDown = Panel(nullptr, "pnlOperationDown");
    new QVBoxLayout(pnlOperationDown);
    pnlOperationDown->layout()->setContentsMargins(0, 0, 0, 0);
    sptChat1 = Splitter("sptChat1", Qt::Horizontal);
    sptChat2 = Splitter("sptChat2", Qt::Horizontal);
    sptChat3 = Splitter("sptChat3", Qt::Vertical);
    sptChat4 = Splitter("sptChat4", Qt::Vertical);
    Hold(pnlChat, sptChat1);
    Hold(pnlChatRight, sptChat2);
    Hold(pnlOperation, sptChat3);
    Hold(pnlChatModule, sptChat4);
    sptChat4->addWidget(pnlChatContent);
    sptChat4->addWidget(pnlInput);
    // Height the chat gains or loses goes to the transcript; the input box keeps its own.
    sptChat4->setStretchFactor(0, 1);
    sptChat4->setStretchFactor(1, 0);
    // The chat column of left-right mode: a line at its inner edge, 1 px drawn in a grip of 5 px,
    // and its content beside the grip.
    ChatSplitView = new TCSplitView(pnlChat, 1, 5);
    ChatSplitView->setObjectName(QStringLiteral("ChatSplitView"));
    ChatSplitView->Line->setObjectName(QStringLiteral("ChatSplitLine"));
    ChatSplitView->hide();
    auto* column = new QVBoxLayout(ChatSplitView);
    column->setContentsMargins(ChatSplitView->GripWidth, 0, 0, 0);
    column->setSpacing(0);
    connect(ChatSplitView, &TCSplitView::Placed, this, [this] { PlaceChatLeft(); });
    if (ViewMode() == 0)
        ChangeViewToLeftRight();
    else
        ChangeViewToTopBottom();
}

void TMainForm::BuildVisitorList() {
    pnlGrid = Panel(pnlChatLeft, "pnlGrid");
    Hold(pnlChatLeft, pnlGrid);
    VisitorListFrame1 = new TVisitorListFrame(pnlGrid);
    VisitorListFrame1->setObjectName(QStringLiteral("VisitorListFrame1"));
    VisitorListFrame1->OnRefreshed = [this] {
        if (TMainTitlebarFrame1) TMainTitlebarFrame1->UpdateQueueLists();
    };
    VisitorListFrame1->WaitingVisitorCount = [this] { return GetWaitingVisitorCount(); };
    // The longest-waiting visitor of the queue, whichever row the menu was opened on.
    connect(VisitorListFrame1->MenuItemAcceptWaitForLongerVisitor, &QAction::triggered, this,
            [this] { VisitorListFrame1MenuItemAcceptWaitForLongerVisitorClick(); });
    VisitorListFrame1->OnAddToBlackList = [this](const std::string& vid) {
        // The visitor is looked up now: the menu may have been open for a while.
        Quillmead::Vostrel::Visitor* v = m_agent ? m_agent.lookup->GetVisitorByID(vid) : nullptr;
        try {
            Quillmead::Vostrel::TPreventForm form(this);
            form.ShowPreventPage(1, v, nullptr);
        } catch (const std::exception& e) {
            LOG_ERROR("VisitorListFrame1MenuItemAddToBlackListClick", e.what());
        }
    };
    {
        // The row menu offers the toolbar's commands and runs them for the visitor it was opened
        // on, who is looked up again when the command runs.
        TVisitorChatToolbarFrame* bar = TVisitorChatToolbarFrame1;
        VisitorMenuActions actions;
        actions.AcceptChat = bar->ActionAcceptChat;
        actions.CloseChat = bar->ActionCloseChat;
        actions.InviteChat = bar->ActionInviteChat;
        actions.InitiateChat = bar->ActionInitiateChat;
        actions.TransferChat = bar->ActionTransferChat;
        actions.RespondTransfer = bar->ActionRespondTransfer;
        actions.AskForSynergy = bar->ActionAskForSynergy;
        actions.ExitSynergyChat = bar->ActionExitSynergyChat;
        actions.MonitorOperator = bar->ActionMonitorOperator;
        actions.UnMonitorOperator = bar->ActionUnMonitorOperator;
        actions.InsertChat = bar->ActionInsertChat;
        actions.ExitInsert = bar->ActionExitInsert;
        actions.InterceptChat = bar->ActionInterceptChat;
        actions.CloseOperator = bar->ActionCloseOperator;
        VisitorListFrame1->SetChatActions(actions);
        VisitorListFrame1->OnMenuVisitor = [bar](const std::string& vid) { bar->SetMenuVisitor(vid); };
        VisitorListFrame1->OnRunMenuAction = [bar](QAction* action) {
            bar->Execute(action, ToolbarActionOrigin::MenuItem);
        };
    }
    Hold(pnlGrid, VisitorListFrame1);
    OfferVisitorListSortSheet(VisitorListFrame1);
}

void TMainForm::BuildChatContent() {
    auto* content = new QVBoxLayout(pnlChatContent);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(0);
    TVisitorChatDisplayFrame1 = new TVisitorChatDisplayFrame(pnlChatContent);
    TVisitorChatDisplayFrame1->setObjectName(QStringLiteral("TVisitorChatDisplayFrame1"));
    VisitorListFrame1->OnTimerTick = [this] {
        if (TVisitorChatDisplayFrame1)
            TVisitorChatDisplayFrame1->UpdateServiceDuration(m_agent ? m_agent.lookup->GetCurVisitor()
                                                                     : nullptr);
    };
    content->addWidget(TVisitorChatDisplayFrame1, 1);
    PanelVoice = Panel(pnlChatContent, "PanelVoice");
    VisitorChatVoiceFrame1 = new TVisitorChatVoiceFrame(PanelVoice);
    VisitorChatVoiceFrame1->setObjectName(QStringLiteral("VisitorChatVoiceFrame1"));
    Hold(PanelVoice, VisitorChatVoiceFrame1);
    PanelVoice->setFixedHeight(40);
    PanelVoice->hide();
    content->addWidget(PanelVoice);
    PanelDisplayMode = Panel(pnlChatContent, "PanelDisplayMode");
    PanelDisplayMode->setFixedHeight(38);
    panelChatStyle = Panel(PanelDisplayMode, "panelChatStyle");
    Hold(PanelDisplayMode, panelChatStyle);
    content->addWidget(PanelDisplayMode);
    Panel_InstantMsg = Panel(pnlChatContent, "Panel_InstantMsg");
    Panel_InstantMsg->setFixedHeight(30);
    Tmemo_InstantTypingMsg = Panel(Panel_InstantMsg, "Tmemo_InstantTypingMsg");
    Hold(Panel_InstantMsg, Tmemo_InstantTypingMsg);
    Panel_InstantMsg->hide();
    content->addWidget(Panel_InstantMsg);
    VisitorChatInputFrame1 = new TVisitorChatInputFrame(pnlInput);
    VisitorChatInputFrame1->setObjectName(QStringLiteral("VisitorChatInputFrame1"));
    Hold(pnlInput, VisitorChatInputFrame1);
    VisitorChatOperationUpFrame1 = new TVisitorChatOperationUpFrame(pnlOperationUp);
    VisitorChatOperationUpFrame1->setObjectName(QStringLiteral("VisitorChatOperationUpFrame1"));
    Hold(pnlOperationUp, VisitorChatOperationUpFrame1);
}

void TMainForm::BuildStackPanes() {
    // The other panes of the stack.
    pnlOperator = Panel(PageStack, "pnlOperator");
    OperatorChatFrame1 = new TOperatorChatFrame(pnlOperator);
    OperatorChatFrame1->setObjectName(QStringLiteral("OperatorChatFrame1"));
    Hold(pnlOperator, OperatorChatFrame1);
    BuildCallCenterPane();
    pnlWebBrowser = Panel(PageStack, "pnlWebBrowser");
    WebPageFrame1 = new Quillmead::Vostrel::TWebPageFrame(pnlWebBrowser);
    WebPageFrame1->setObjectName(QStringLiteral("WebPageFrame1"));
    Hold(pnlWebBrowser, WebPageFrame1);
    PanelWorkBench = Panel(PageStack, "PanelWorkBench");
    {
        // The placeholder stands in front of the workbench page until the page has loaded.
        auto* stack = new QStackedLayout(PanelWorkBench);
        stack->setContentsMargins(0, 0, 0, 0);
        SkeletonFrame1 = new Quillmead::Vostrel::TSkeletonFrame(PanelWorkBench);
        SkeletonFrame1->setObjectName(QStringLiteral("pnlWorkBenchSkeleton"));
        ChromiumFrameWorkBench = new Quillmead::Vostrel::TChromiumFrame(PanelWorkBench);
        ChromiumFrameWorkBench->setObjectName(QStringLiteral("ChromiumFrameWorkBench"));
        stack->addWidget(SkeletonFrame1);
        stack->addWidget(ChromiumFrameWorkBench);
    }
    PageStack->addWidget(PanelVisitor);
    PageStack->addWidget(pnlOperator);
    PageStack->addWidget(PanelCallCenter);
    PageStack->addWidget(pnlWebBrowser);
    PageStack->addWidget(PanelWorkBench);
    PageStack->setCurrentWidget(PanelVisitor);
}

void TMainForm::BuildCallCenterPane() {
    PanelCallCenter = Panel(PageStack, "PanelCallCenter");
    CallCenterFrame1 = new TCallCenterFrame(PanelCallCenter);
    CallCenterFrame1->setObjectName(QStringLiteral("CallCenterFrame1"));
    Hold(PanelCallCenter, CallCenterFrame1);
    // The pane's reports on the current call go to the call balloon.
    CallCenterFrame1->OnCallBalloon = [](const CallCenterNotice& n) {
        Quillmead::Vostrel::NotifyCallCenterParameter p;
        p.Kind = n.mode;
        p.MainUniqueID = n.mainUniqueId;
        p.UniqueID = n.uniqueId;
        p.Third = n.third;
        p.StateText = n.status;
        p.Duration = n.time;
        p.CustomerName = n.customerName;
        p.Number = n.calledNumber;
        p.Location = n.area;
        p.Repeated = n.isRepeatedCall;
        p.RingType = n.notRingTypeOne;
        p.Show = n.showBalloon;
        Quillmead::Vostrel::NotifyManage::GetInstance()->Notify(p);
    };
    CallCenterFrame1->OnCloseCallBalloon = [] {
        Quillmead::Vostrel::NotifyManage::GetInstance()->CloseCallBalloon();
    };
}

void TMainForm::BuildFormTimers() {
    // The form's own timers.
    auto timer = [this](const char* name, int interval) {
        auto* t = new QTimer(this);
        t->setObjectName(QString::fromLatin1(name));
        t->setInterval(interval);
        return t;
    };
    timerForTidewell = timer("timerForTidewell", 900000);
    tmrResetCef = timer("tmrResetCef", 500);
    TimerInstantInputPic = timer("TimerInstantInputPic", 40);
    tmrDownloadStatusIco = timer("tmrDownloadStatusIco", 600);
    tmrForLoadWorkBench = timer("tmrForLoadWorkBench", 100);
    Timer_WaitForCall = timer("Timer_WaitForCall", 1000);
}

void TMainForm::StartTimers() {
    connect(timerForTidewell, &QTimer::timeout, this, [this] { timerForTidewellTimer(); });
    connect(tmrResetCef, &QTimer::timeout, this, [this] { tmrResetCefTimer(); });
    connect(TimerInstantInputPic, &QTimer::timeout, this, [this] { TimerInstantInputPicTimer(); });
    connect(tmrDownloadStatusIco, &QTimer::timeout, this, [this] { tmrDownloadStatusIcoTimer(); });
    connect(tmrForLoadWorkBench, &QTimer::timeout, this, [this] { tmrForLoadWorkBenchTimer(); });
    // The page in front as soon as it says it is ready; the timer gives up on it after 30 s.
    if (ChromiumFrameWorkBench)
        ChromiumFrameWorkBench->OnLoadingCompleted = [this] {
            if (tmrForLoadWorkBench->isActive()) tmrForLoadWorkBenchTimer();
        };
    connect(Timer_WaitForCall, &QTimer::timeout, this, [this] { Timer_WaitForCallTimer(); });
    TimerInstantInputPic->start();
    TMainFormFrame* f = MainFormFrame1;
    connect(f->Timer_UpdateOpList, &QTimer::timeout, this,
            [this] { MainFormFrame1Timer_UpdateOpListTimer(); });
    connect(f->Timer_KeepSession, &QTimer::timeout, this, [this] { MainFormFrame1Timer_KeepSessionTimer(); });
    connect(f->Timer_ForceClose, &QTimer::timeout, this, [this] { MainFormFrame1Timer_ForceCloseTimer(); });
    connect(f->TimerLoad, &QTimer::timeout, this, [this] { MainFormFrame1TimerLoadTimer(); });
    connect(f->timerForChangeMode, &QTimer::timeout, this,
            [this] { MainFormFrame1timerForChangeModeTimer(); });
    connect(f->Timer_ForSystemInit, &QTimer::timeout, this,
            [this] { MainFormFrame1Timer_ForSystemInitTimer(); });
    connect(f->Timer_ChatInputToolBarEnabled, &QTimer::timeout, this,
            [this] { MainFormFrame1Timer_ChatInputToolBarEnabledTimer(); });
    connect(f->ActionChatInputTransferLogin, &QAction::triggered, this,
            [this] { MainFormFrame1ActionChatInputTransferLoginExecute(); });
}

void TMainForm::BuildNoticeStrip() {
    // A row of its own below the title bar: while it shows, the panes below move down instead of
    // lying under it.
    pnlReserve = Panel(pnlClient, "pnlReserve");
    pnlReserve->setAutoFillBackground(true);
    QPalette pal = pnlReserve->palette();
    pal.setColor(QPalette::Window, Palette::MainNoticeStrip);
    pnlReserve->setPalette(pal);
    pnlReserve->setMinimumHeight(26);
    pnlReserve->hide();
    static_cast<QVBoxLayout*>(pnlClient->layout())->insertWidget(1, pnlReserve);
    auto* strip = new QHBoxLayout(pnlReserve);
    strip->setContentsMargins(0, 0, 0, 0);
    strip->setSpacing(0);
    strip->addStretch(1);
    auto notice = [this, strip](const char* name) {
        QWidget* w = Panel(pnlReserve, name);
        auto* row = new QHBoxLayout(w);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(6);
        strip->addWidget(w);
        w->hide();
        return w;
    };
    auto label = [](QWidget* parent, const char* name) {
        auto* l = new QLabel(parent);
        l->setObjectName(QString::fromLatin1(name));
        l->setTextFormat(Qt::PlainText);
        parent->layout()->addWidget(l);
        return l;
    };
    panelLogining = notice("panelLogining");
    label(panelLogining, "labelLogining")
        ->setText(QString::fromStdString(
            AppLanguage::GetInstance()->GetText("TMainForm", 10192, "正在登录，请稍候......")));
    auto warning = [](QWidget* parent, const char* name) {
        auto* image = new QLabel(parent);
        image->setObjectName(QString::fromLatin1(name));
        image->setFixedSize(16, 16);
        image->setPixmap(
            Pictures::Pixmap(QStringLiteral("warning"), QSize(16, 16), image, Palette::AccentStrong));
        parent->layout()->addWidget(image);
    };
    panelReconnect = notice("panelReconnect");
    warning(panelReconnect, "VirtualImageWarn");
    labelReconnect = label(panelReconnect, "labelReconnect");
    labelLoginNow = label(panelReconnect, "labelLoginNow");
    labelLoginNow->setCursor(Qt::PointingHandCursor);
    // A link's colour (the program's style colours labels dark, so the label says its own).
    labelLoginNow->setStyleSheet(QStringLiteral("color: %1;").arg(Palette::Css(Palette::AccentStrong)));
    labelLoginNow->installEventFilter(this);
    PanelChangeStatusFail = notice("PanelChangeStatusFail");
    warning(PanelChangeStatusFail, "VirtualImage1");
    LabelChangeStatusFail = label(PanelChangeStatusFail, "LabelChangeStatusFail");
    LabelChangeStatusFail->setText(QString::fromStdString(
        AppLanguage::GetInstance()->GetText("TMainForm", 10189, "在线对话状态切换失败，请重试")));
    strip->addStretch(1);
}
