// Construction, start-up and teardown of the main window, and the agent's and the application's
// hooks into it.

#include "forms/MainForm/UnitMainForm.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QShowEvent>
#include <QSplitter>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

#include "AI/UnitAiButton.h"
#include "Common/StringUtil.h"
#include "Common/Utf16.h"
#include "Common/config/AppConfig.h"
#include "Common/config/EvalueConfig.h"
#include "Common/config/FontConfig.h"
#include "Common/config/GeneralConfig.h"
#include "Common/config/HotKeyConfig.h"
#include "Common/config/ModuleViewConfig.h"
#include "Common/config/TAdvSmoothPanelConfig.h"
#include "Common/config/TNotifyConfig.h"
#include "Common/language/AppLanguage.h"
#include "Component/TCRichEdit.h"
#include "Controls/ShortCutManager.h"
#include "Controls/UnitAutoComplete.h"
#include "Controls/UnitShadow.h"
#include "Controls/UnitSlideButton.h"
#include "Controls/UnitTooltipForm.h"
#include "Frame/BrowserFrame/CommonChromium.h"
#include "Frame/BrowserFrame/UnitChromiumFrame.h"
#include "Frame/BrowserFrame/UnitChromiumWindowFrame.h"
#include "Frame/BrowserFrame/UnitSinglePageForms.h"
#include "Frame/BrowserFrame/UnitWebPageFrame.h"
#include "Frame/CallCenter/UnitCallCenterFrame.h"
#include "Frame/ChatAssistant/UnitChatAssistantFrame.h"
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
#include "agent/BusinessAgent.h"
#include "forms/MainForm/MainFormSkeleton.h"
#include "forms/MainForm/PreviewFormManager.h"
#include "forms/NotifyManage.h"
#include "model/FaqLoreDataItem.h"
#include "model/Visitor.h"
#include "runtime/Dispatch.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "session/Operator.h"
#include "session/SRAgentController.h"
#include "session/SessionContext.h"
#include "ui/CommonUi.h"
#include "ui/LayoutCheck.h"
#include "ui/Palette.h"
#include "ui/Pictures.h"
#include "ui/ProgramApplication.h"

using Quillmead::Vostrel::BusinessAgent;
using Quillmead::Vostrel::SessionContext;
using Quillmead::Vostrel::SRAgentController;

namespace {

constexpr const char* kSection = "TMainForm";
// The notice scene of work orders ("OnWorkerSheetNotify").
constexpr int kSceneWorkSheet = 13;

QString Text(int key, const char* def) {
    return QString::fromStdString(AppLanguage::GetInstance()->GetText(kSection, key, def));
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

TMainForm::TMainForm(BusinessAgent* agent, QWidget* parent) : QWidget(parent), m_agent(agent) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowMinMaxButtonsHint);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setMinimumSize(1280, 720);
    resize(1280, 720);
    setWindowTitle(QStringLiteral("Vostrel"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Palette::Background);
    setPalette(pal);
    OnProgramEnd = [](int code) { QCoreApplication::exit(code); };

    BuildPanes();

    // Constructor body: texts, the defaults of the members, the scale, then Init.
    DispatchRunnerForm = nullptr;
    InitLanguage();
    ShadowShown = false;
    NavigationScrollPosition = 0;
    PreviewWasVisible = PreviewWasTopMost = false;
    TitleDragging = false;
    TitleDragOrigin = QPoint(0, 0);
    // Qt scales for the screen already: design sizes stay at scale 1 (UIScale only where a size
    // is stored unscaled and read back).
    UIScale = 1.0;
    if (AppLanguage::GetInstance()->GetLanguage() == "en") pnlLeft->setFixedWidth(140);
    Init();
    CurPageType = MAIN_PAGE_VISITOR_CHAT;
    CallCenterFrame1->SetCurrentPageType(MAIN_PAGE_VISITOR_CHAT);
    WorkBenchLoaded = false;
    TMainNavigationFrame1->InitNavigation();

    AutoCompleteListBox = new TAutoCompleteListBox(this);
    AutoCompleteListBox->setObjectName(QStringLiteral("AutoCompleteListBox"));
    AutoCompleteListBox->hide();
    SysNoticeSwitch1 = SysNoticeSwitch2 = SysNoticeSwitch3 = true;
    ChatAssistantFrame = nullptr;
    AiButton = nullptr;

    FormCreate();
    // The frame's move and resize bands see the presses of every widget of the window.
    qApp->installEventFilter(this);
}

TMainForm::~TMainForm() {
    // Withdrawn from every event first: nothing reaches the window while it comes apart.
    UnRegisterMsgCenterIds();
    qApp->removeEventFilter(this);
    delete m_optionsForm.data();
    m_alive.reset();
    SetMainFormMessageSink(nullptr);
    if (m_firstShowDone) SetApplicationExceptionHandler(nullptr);
    PreviewFormManager::GetInstance()->DestroyForm();
    SetModuleViewConfig();
    if (m_agent) {
        m_agent->OnUpdateOPUnReadChatNum = nullptr;
        m_agent->OnCurVisitorChanging = nullptr;
        m_agent->OnAddOpChatItem = nullptr;
        m_agent->OnFlowCapacityInfo = nullptr;
        m_agent->OnConnectionStatusChanged = nullptr;
        m_agent->OnUpdateCurVisitorForVisitorList = nullptr;
        m_agent->OnUpdateCurVisitorForChatInput = nullptr;
        m_agent->OnUpdateCurVisitorForFAQ = nullptr;
        m_agent->OnVisitorStartAutoReply = nullptr;
        m_agent->OnReLoginTimes = nullptr;
        m_agent->OnSendFreUFileDone = nullptr;
        m_agent->OnAssistantAnswerToInput = nullptr;
        m_agent->OnAutoSearchCmdDone = nullptr;
        m_agent->OnWechatChannelChange = nullptr;
    }
    auto* crm = Quillmead::Vostrel::TCRMManager::GetInstance();
    crm->OnGetChatDetailResult = nullptr;
    crm->OnGetContactDetailResult = nullptr;
    crm->OnListChatDescByVIDResult = nullptr;
    delete AutoCompleteListBox;
    AutoCompleteListBox = nullptr;
    delete InstantTypingTooltip;
    InstantTypingTooltip = nullptr;
    delete DisplayModeSwitch;
    DisplayModeSwitch = nullptr;
    ChatFont.reset();
    delete ChatAssistantFrame;
    ChatAssistantFrame = nullptr;
    delete AiButton;
    AiButton = nullptr;
    delete ShadowForm;
    ShadowForm = nullptr;
}

void TMainForm::BuildPanes() {
    MainFormFrame1 = new TMainFormFrame(this);
    MainFormFrame1->setObjectName(QStringLiteral("MainFormFrame1"));
    MainFormFrame1->SetAgent(m_agent);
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
    logo.setColor(QPalette::Window, Palette::MainNavBar);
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
    labelBottomMore->setGeometry(50, 4, 20, 14);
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
    PageStack = new QStackedWidget(pnlClient);
    PageStack->setObjectName(QStringLiteral("PageStack"));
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
        Quillmead::Vostrel::Visitor* v = m_agent ? m_agent->GetVisitorByID(vid) : nullptr;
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
}

void TMainForm::BuildChatContent() {
    auto* content = new QVBoxLayout(pnlChatContent);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(0);
    TVisitorChatDisplayFrame1 = new TVisitorChatDisplayFrame(pnlChatContent);
    TVisitorChatDisplayFrame1->setObjectName(QStringLiteral("TVisitorChatDisplayFrame1"));
    VisitorListFrame1->OnTimerTick = [this] {
        if (TVisitorChatDisplayFrame1)
            TVisitorChatDisplayFrame1->UpdateServiceDuration(m_agent ? m_agent->GetCurVisitor() : nullptr);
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
    pnlReserve = Panel(this, "pnlReserve");
    pnlReserve->setAutoFillBackground(true);
    QPalette pal = pnlReserve->palette();
    pal.setColor(QPalette::Window, Palette::MainNoticeStrip);
    pnlReserve->setPalette(pal);
    pnlReserve->resize(574, 26);
    pnlReserve->hide();
    auto* strip = new QHBoxLayout(pnlReserve);
    strip->setContentsMargins(0, 0, 0, 0);
    strip->setSpacing(0);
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
    static_cast<QHBoxLayout*>(panelReconnect->layout())->addStretch(1);
    PanelChangeStatusFail = notice("PanelChangeStatusFail");
    warning(PanelChangeStatusFail, "VirtualImage1");
    LabelChangeStatusFail = label(PanelChangeStatusFail, "LabelChangeStatusFail");
    LabelChangeStatusFail->setText(QString::fromStdString(
        AppLanguage::GetInstance()->GetText("TMainForm", 10189, "在线对话状态切换失败，请重试")));
    static_cast<QHBoxLayout*>(PanelChangeStatusFail->layout())->addStretch(1);
}

void TMainForm::InitLanguage() {
    VisitorChatInputFrame1->InitLanguage();
    if (auto* input = VisitorChatInputFrame1->RichEdit_MsgInput) {
        const AppLanguage* language = AppLanguage::GetInstance();
        Quillmead::Component::SelectFormLanguage paste;
        paste.Title = language->GetText(kSection, 10172, "选择粘贴形式");
        paste.ToPictureText = language->GetText(kSection, 10173, "转为图片");
        paste.KeepTextText = language->GetText(kSection, 10174, "保留文字");
        paste.Language = language->GetLanguage();  // "en" widens the buttons
        input->SetFormLanguage(paste);
    }
    // The expand button's caption is its tooltip: the button shows its picture.
    btnNaviExpand->setToolTip(Text(10013, "<"));
    labelLoginNow->setText(Text(10015, "立即登录"));
    labelLoginNow->setToolTip(labelLoginNow->text());
    labelReconnect->setText(Text(10016, "当前网络不可用，16秒后将进行第四次重新登录，请稍后..."));
    labelReconnect->setToolTip(labelReconnect->text());
    setWindowTitle(Text(10021, "Vostrel"));
}

QString TMainForm::StatusBarText(int panel) const {
    static const char* const names[] = {"StatusCompany", "StatusAccount", "StatusRole"};
    if (panel < 0 || panel > 2) return {};
    auto* label = StatusBar->findChild<QLabel*>(QString::fromLatin1(names[panel]));
    return label ? label->text() : QString();
}

void TMainForm::Init() {
    TRACE_IN();
    RegisterMsgHandlers();
    m_disconnected = false;
    m_canExit = false;
    m_exiting = false;
    VisitorChatOperationUpFrame1->CreateChromiumFrame();
    ChatFont = std::make_unique<QFont>();
    // The role the login answer gave, else what the operator's type says.
    std::string role, company, account;
    if (m_agent && m_agent->LoginOperator) {
        const auto& op = *m_agent->LoginOperator;
        role = op.role;
        if (role.empty())
            role = op.type == Quillmead::Vostrel::OperatorType::Administrator
                       ? AppLanguage::GetInstance()->GetText(kSection, 10025, "管理员")
                       : AppLanguage::GetInstance()->GetText(kSection, 10026, "客服");
        account = op.account;
    }
    company = SessionContext::GetInstance().GetCompanyId();
    auto set = [this](const char* name, const QString& text) {
        if (auto* label = StatusBar->findChild<QLabel*>(QString::fromLatin1(name))) label->setText(text);
    };
    StatusBar->show();
    set("StatusCompany", Text(10027, "公司ID：") + QString::fromStdString(company));
    set("StatusAccount", Text(10028, "客服账号：") + QString::fromStdString(account));
    set("StatusRole", Text(10144, "角色：") + QString::fromStdString(role));
    TRACE_OUT(0);
}

void TMainForm::FormCreate() {
    TRACE_IN();
    // The dispatch runner of the program delivers dispatch_main already; a window of its own is
    // made only where none is installed (a window used on its own).
    if (!dispatch_get_main_window()) LOG_WARN(VPOS, "no dispatch runner: sent calls run inline only");
    AdjustUI(static_cast<float>(UIScale));
    PlaceAtStart();

    InitRichEditFont();
    CreateChatAssistantTabSheet();
    InitGrid();
    RegisterMsgCenterIds();
    BindAgentSlots();
    MainFormFrame1->Timer_ForSystemInit->start();
    if (m_agent) {
        m_agent->Read_Cache_FaqUrlFavorOperatorDepartment(0);
        if (m_agent->IsFunctionOn(BusinessAgent::kSwitchGroupFaq))
            m_agent->Read_Cache_FaqUrlFavorOperatorDepartment(8);
        m_agent->Read_Cache_FaqUrlFavorOperatorDepartment(5);
        m_agent->Read_Cache_FaqUrlFavorOperatorDepartment(7);
    }
    MainFormFrame1->TimerLoad->start();
    PrivilegesProc_FormShow();
    InitAutoComplete();
    InitInstantTypingMemo();
    TRACE_OUT(0);
}

// The window's first bounds: the stored ones of the view mode where they fit the screen, and the
// floating panel's stored place.
void TMainForm::PlaceAtStart() {
    const QRect work = PrimaryWorkArea();
    const int W = work.width(), H = work.height();
    CenteredBounds =
        QRect((W - width()) / 2 + work.left(), (H - height()) / 2 + work.top(), width(), height());
    RestoreBounds = CenteredBounds;

    // The window's bounds from the settings of the mode; a stored size that no longer fits the
    // screen is reset to the work area first.
    ModuleViewConfig* mv = AppConfig::GetModuleViewConfig();
    const bool leftRight = ViewMode() == 0;
    auto fits = [&](int w, int h) {
        // Keys missing from the file read as 0: the mode's reset values apply.
        if (w <= 0 || h <= 0) return false;
        if (h > H || w > W) return false;
        if (mv->isMaximized && (h < H || w < W)) return false;
        return true;
    };
    if (leftRight) {
        if (!fits(mv->VVMainFormWidth, mv->VVMainFormHeight)) mv->ResetVVLayout(W, H);
        StartBounds = QRect(mv->VVMainFormLeft, mv->VVMainFormTop, mv->VVMainFormWidth, mv->VVMainFormHeight);
    } else {
        if (!fits(mv->HVMainFormWidth, mv->HVMainFormHeight)) mv->ResetHVLayout(W, H);
        StartBounds = QRect(mv->HVMainFormLeft, mv->HVMainFormTop, mv->HVMainFormWidth, mv->HVMainFormHeight);
    }
    if (StartBounds.width() <= 0 || StartBounds.height() <= 0) StartBounds = work;
    // Small screens: the minimum and the size follow the work area.
    if (W < 1280 || H < 720) {
        setMinimumSize(std::min(W, 1280), std::min(H, 720));
        // Narrower than ten buttons, the search box and the left pane: the buttons wrap closer
        // together in a bar two buttons high.
        if (W < 10 * 86 + 190 + pnlLeft->width() + 20) {
            TVisitorChatToolbarFrame1->UseCompactLayout();
            TVisitorChatToolbarFrame1->setFixedHeight(2 * 35 + 5);
        }
    }
    setGeometry(StartBounds);
    if (HandleOffscreen() && ShadowForm) UpdateShadowPlacement();
    // The floating panel's stored place, when it lies inside the window.
    TAdvSmoothPanelConfig* fp = AppConfig::GetAdvSmoothPanelConfig();
    if (fp->Left >= 0 && fp->Left < StartBounds.width() - pnlLeft->width() && fp->Top >= 0 &&
        fp->Top < StartBounds.height())
        FloatSmoothPanel->move(fp->Left, fp->Top);
}

Quillmead::Vostrel::AgentServices* TMainForm::Services() const {
    return m_agent;
}

void TMainForm::BindAgentSlots() {
    std::weak_ptr<bool> alive = m_alive;
    auto guard = [alive](auto fn) {
        return [alive, fn](auto&&... args) {
            if (alive.lock()) fn(std::forward<decltype(args)>(args)...);
        };
    };
    if (m_agent) {
        BusinessAgent& a = *m_agent;
        a.OnUpdateOPUnReadChatNum =
            guard([this](Quillmead::Vostrel::OChatItems* c) { OnUpdateOPUnReadChatNumImpl(c); });
        a.OnCurVisitorChanging =
            guard([this](Quillmead::Vostrel::Visitor* o, Quillmead::Vostrel::Visitor* n) {
                OnCurVisitorChangingImpl(o, n);
            });
        a.OnAddOpChatItem = guard([this](Quillmead::Vostrel::OChatItems* c) { OnAddOpChatItemImpl(c); });
        a.OnFlowCapacityInfo =
            guard([this](int64_t b, int64_t t, int64_t c) { OnFlowCapacityInfoImpl(b, t, c); });
        a.OnConnectionStatusChanged = guard([this](bool good) { OnConnectionStatusChangedImpl(good); });
        a.OnUpdateCurVisitorForVisitorList = guard([this] { UpdateCurVisitorForVisitorListImpl(); });
        a.OnUpdateCurVisitorForChatInput = guard([this] { UpdateCurVisitorForChatInputImpl(); });
        a.OnUpdateCurVisitorForFAQ = guard([this] { UpdateCurVisitorForFAQImpl(); });
        a.OnVisitorStartAutoReply =
            guard([this](const std::string& vid) { OnVisitorStartAutoReplyImpl(vid); });
        a.OnReLoginTimes = guard([this](int delay, int attempt) { OnReLoginTimesImpl(delay, attempt); });
        a.OnSendFreUFileDone = guard([this](int result) { SendFreUFileDoneImpl(result); });
        a.OnAssistantAnswerToInput = guard([this](const std::string& vid, const std::string& text) {
            OnSetVisitorInputItemImpl(vid, text);
        });
        a.OnAutoSearchCmdDone = guard([this](bool ok) { OnAutoSearchCmdDoneImpl(ok); });
        a.OnWechatChannelChange = guard([this](int kind, const std::string& subType, const std::string& name,
                                               const std::string& picUrl, const std::string& iconType) {
            OnWechatChannelChangeImpl(kind, subType, iconType, picUrl, name);
        });
    }
    // Message 1257 from the download workers: the path is taken over here and the file opened
    // on this thread.
    SetMainFormMessageSink([self = QPointer<TMainForm>(this)](unsigned msg, long long, long long lParam) {
        if (msg != kMsgOpenAttachmentFile || IsAgentStopping()) return false;
        const std::unique_ptr<std::string> path(reinterpret_cast<std::string*>(lParam));
        const QString file = path ? QString::fromStdString(*path) : QString();
        QMetaObject::invokeMethod(
            qApp,
            [self, file] {
                if (self) self->OnOpenAttachmentFileMsg(file);
            },
            Qt::QueuedConnection);
        return true;
    });
    auto* crm = Quillmead::Vostrel::TCRMManager::GetInstance();
    crm->OnGetChatDetailResult =
        guard([this](Quillmead::Vostrel::ChatDetail d) { OnGetChatDetailResult(std::move(d)); });
    crm->OnGetContactDetailResult =
        guard([this](Quillmead::Vostrel::ContactDetail d) { OnGetContactDetailResult(std::move(d)); });
    crm->OnListChatDescByVIDResult =
        guard([this](std::vector<Quillmead::Vostrel::ChatDesc> l, const std::string& v) {
            OnListChatDescByVIDResult(std::move(l), v);
        });
}

void TMainForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void TMainForm::FormShow() {
    TRACE_IN();
    if (!m_firstShowDone) {
        m_firstShowDone = true;
        FirstShow();
    }
    TVisitorChatToolbarFrame1->UpdatePopupMenuButton(false);
    if (Timer_WaitForCall) {
        if (m_agent && m_agent->CanUseCallCenter())
            Timer_WaitForCall->start();
        else
            Timer_WaitForCall->stop();
    }
    TRACE_OUT(0);
}

// What the first show starts: the pane in front, the windows made after the first paint, the
// timers and the start-up requests.
void TMainForm::FirstShow() {
    SetApplicationExceptionHandler([](const std::string& what) { OnApplicationException(what); });
    if (IsWorkBenchAvailable()) {
        CurNavPageType = 47;
        SelectWorkBench("");
    } else {
        SelectVisitorChat();
    }
    ApplyStatusBarStyle();
    OperatorChatFrame1->ResetButtonColors();
    timerForTidewell->start();
    // The picture preview is a window of its own, shown only when asked for.
    AfterFirstPaint([this] { PreviewFormManager::GetInstance()->CreateForm(this); });
    TMainNaviOperatorInfoFrame1->InitStatusUI();
    TMainTitlebarFrame1->UpdateWaitForCallButton();
    // The evaluation windows open only on the operator's request.
    TVisitorChatToolbarFrame1->InitEvaluateCounters();
    AfterFirstPaint([this] { TVisitorChatToolbarFrame1->EnsureEvaluateForms(); });
    CreateFontComboOnFirstShow();
    InitForm();
    FilterQueueGrid();
    // The shadow window behind the borderless window: a window of its own, it follows this
    // one's first paint.
    AfterFirstPaint([this] {
        if (!ShadowForm) {
            ShadowForm = new TShadowForm(this);
            ShadowForm->SetShadowStyle(0);
        }
        UpdateShadowPlacement();
        ShadowShown = true;
    });
    TMainNavigationFrame1AdvSmoothListBox1Scroll(NavigationScrollPosition, NavigationScrollPosition);
    TVisitorChatToolbarFrame1->StartChatManageButtonTimer();
    MainFormFrame1->Timer_ChatInputToolBarEnabled->start();
    ShortCutManager::GetInstance()->SetHandle(this);
    // Sent in order: the window's own function update, then the operator chat's.
    dispatch_main([] { Listener().OnControlMainformFuctionByType(nullptr); }, VPOS, false);
    dispatch_main([] { Listener().OnMsg176(); }, VPOS, false);
    if (m_agent) {
        TNotifyConfig* notify = AppConfig::GetNotifyConfig();
        m_agent->ActionSetNotfiy(notify->IsSoundOn(kSceneWorkSheet), notify->IsPopupOn(kSceneWorkSheet),
                                 notify->IsEmailNotify);
    }
    CallCenterFrame1->PrepareRingForm();
    VisitorChatInputFrame1->LoadQuotePage();
    if (HasAiAssistant() && !AiButton) {
        AiButton = new TAiButton(this);
        AiButton->setObjectName(QStringLiteral("AiButton"));
        AiButton->resize(48, 48);
        AiButton->move(width() - AiButton->width() - 20, height() - AiButton->height() - 72);
        AiButton->raise();
        AiButton->show();
    }
}

void TMainForm::AfterFirstPaint(std::function<void()> job) {
    if (m_firstPaintSeen && m_afterFirstPaint.empty()) {
        QTimer::singleShot(0, this, std::move(job));
        return;
    }
    if (m_afterFirstPaint.empty()) QTimer::singleShot(500, this, [this] { RunAfterFirstPaint(); });
    m_afterFirstPaint.push_back(std::move(job));
}

QWebEnginePage* TMainForm::FrontStartPage() const {
    if (CurPageType == MAIN_PAGE_WORKBENCH && ChromiumFrameWorkBench) return ChromiumFrameWorkBench->Page();
    if (CurPageType == MAIN_PAGE_VISITOR_CHAT && TVisitorChatDisplayFrame1 &&
        TVisitorChatDisplayFrame1->chrmChatDisplay)
        return TVisitorChatDisplayFrame1->chrmChatDisplay->chromium();
    return nullptr;
}

void TMainForm::RunAfterFirstPaint() {
    auto jobs = std::move(m_afterFirstPaint);
    m_afterFirstPaint.clear();
    for (auto& job : jobs) job();
}

void TMainForm::InitForm() {
    if (m_initFormDone) return;
    m_initFormDone = true;
    TRACE_IN();
    UpdateNavigationInterface(TMainNavigationFrame1->GetNavbarStyle());
    InitVisitorChatDisplayFrame();
    LoadViewMode();
    TTrayFrame1->Init();
    // Server messages are polled and delivered only from here: the window is on screen and
    // every handler and slot is in place.
    if (m_agent) {
        if (SRAgentController* controller = m_agent->ReadSRAgentController()) {
            controller->ActivateDeliver();
            controller->ActivateReceiver();
        }
    }
    SessionContext::GetInstance().SetMainWindowReady(true);
    TRACE_OUT(0);
}

void TMainForm::MainFormFrame1Timer_ForSystemInitTimer() {
    MainFormFrame1->Timer_ForSystemInit->stop();
    TRACE_IN();
    HotKeyConfig* keys = AppConfig::GetHotKeyConfig();
    ShortCutManager* shortcuts = ShortCutManager::GetInstance();
    shortcuts->RegShortCutNextChat(keys->SwitchesChatCombination, keys->SwitchesChatKey, true);
    shortcuts->RegShortCutCapture(keys->CaptureCombination, keys->CaptureKey, true);
    auto* crm = Quillmead::Vostrel::TCRMManager::GetInstance();
    crm->ListCompanySubjects();
    if (m_agent && m_agent->IsGroupSubjectsOn()) crm->ListGroupSubjects();
    if (m_agent) {
        m_agent->ActionGetTrustURL();
        crm->ListCardCategories();
        m_agent->ActionGetThisEmotionIsNew(false);
        m_agent->ActionGetOperatorList();
        m_agent->ActionSetViewInstantTyping(AppConfig::GetEvalueConfig()->IsViewInstantTyping);
    }
    // The initial network state, posted: it follows the start-up.
    dispatch_main([] { Listener().OnNetSpeedTestInfo(new SendNetSpeed(0)); }, VPOS, true);
    TRACE_OUT(0);
}

void TMainForm::InitVisitorChatDisplayFrame() {
    QString fontName = QStringLiteral("微软雅黑");
    float size = 10;
    if (ChatFont) {
        fontName = ChatFont->family();
        if (ChatFont->pointSizeF() > 0) size = static_cast<float>(ChatFont->pointSizeF());
    }
    if (TVisitorChatDisplayFrame1->panelChatStyle)
        TVisitorChatDisplayFrame1->panelChatStyle->setParent(panelChatStyle);
    if (TVisitorChatDisplayFrame1->pnlInfo) TVisitorChatDisplayFrame1->pnlInfo->setParent(panelChatStyle);
    const int mode = AppConfig::GetFontConfig()->iFacade == 1 ? 1 : 0;
    const std::string name = fontName.toStdString();
    dispatch_main([mode, name, size] { Listener().OnUpdateBrowserDisplayMode(mode, name, size); }, VPOS,
                  false);
    // The transcript's picture clicks open the preview on the visitor's pictures.
    TVisitorChatDisplayFrame::GetHooks().ShowPictures = [](const Quillmead::Vostrel::ChatPicList& pics,
                                                           const std::string& url, const std::string& picId) {
        PreviewFormManager::GetInstance()->ShowList(pics, url, picId, false);
    };
    // The operator chat's picture clicks open the same preview on the one picture.
    Quillmead::Vostrel::GetCommonChromiumPopupHooks().ShowPreview = [](const std::string& url) {
        PreviewFormManager::GetInstance()->Show(url, 0, 0, true);
    };
    TVisitorChatDisplayFrame1->InitDisplay();
}

void TMainForm::InitGrid() {
    auto data = std::make_shared<CNormalIntData>(MSG_ID_170, pnlGrid->width());
    CMsgCenter::GetInstance()->SendMsg(MSG_ID_170, data);
}

void TMainForm::CreateChatAssistantTabSheet() {
    if (ChatAssistantFrame) return;
    ChatAssistantFrame = new TChatAssistantFrame(pnlOperationDown);
    ChatAssistantFrame->setObjectName(QStringLiteral("ChatAssistantFrame"));
    pnlOperationDown->layout()->addWidget(ChatAssistantFrame);
}

void TMainForm::PrivilegesProc_FormShow() {
    UpdateUI();
}

void TMainForm::ApplyStatusBarStyle() {
    pnlBottom->setAutoFillBackground(true);
    QPalette pal = pnlBottom->palette();
    pal.setColor(QPalette::Window, Palette::MainStatusBar);
    pal.setColor(QPalette::WindowText, Palette::MainStatusText);
    pnlBottom->setPalette(pal);
    for (auto* label : StatusBar->findChildren<QLabel*>()) label->setPalette(pal);
    pnlBottom->update();
}

bool TMainForm::HasAiAssistant() const {
    // The login reply's "showAI": the service offers the assistant to this operator.
    return m_agent && m_agent->ShowAI;
}

// ---- agent and application hooks ----

void TMainForm::OnSetVisitorInputItemImpl(const std::string& visitorId, const std::string&) {
    if (!m_agent) return;
    Quillmead::Vostrel::Visitor* visitor = m_agent->GetVisitorByID(visitorId);
    if (!visitor || visitor != m_agent->GetCurVisitor()) return;
    // The pending knowledge item now sits in the input box, as the assistant's own path marks it.
    visitor->faqAnswerFlag = false;
    visitor->faqAnswerInInput = true;
    // The item's send text, with the caret after its last character that is not a blank.
    const std::string send = visitor->faqLoreData ? visitor->faqLoreData->GetSendText() : std::string();
    PutIntoInputBox(send);
    VisitorChatInputFrame1->RichEditSetFocus(true, false);
    if (auto* box = InputBox()) box->SetSelStart(static_cast<int>(Utf16::Length(StringUtil::Trim(send))));
}

void TMainForm::OnApplicationException(const std::string& what) {
    LOG_ERROR("TExceptionEventFun:", what);
}
