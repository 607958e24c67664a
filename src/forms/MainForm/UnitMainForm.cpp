// Construction, start-up and teardown of the main window, and the agent's and the application's
// hooks into it.

#include "forms/MainForm/UnitMainForm.h"

#include <QLabel>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "AI/UnitAiButton.h"
#include "Common/StringUtil.h"
#include "Common/Utf16.h"
#include "Common/config/AppConfig.h"
#include "Common/language/AppLanguage.h"
#include "Component/Media/FileDownLoadManage.h"
#include "Component/TCRichEdit.h"
#include "Controls/ControlFonts.h"
#include "Controls/ShortCutManager.h"
#include "Controls/TCSplitView.h"
#include "Controls/UnitAutoComplete.h"
#include "Controls/UnitShadow.h"
#include "Controls/UnitSlideButton.h"
#include "Controls/UnitTooltipForm.h"
#include "Frame/BrowserFrame/CommonChromium.h"
#include "Frame/BrowserFrame/UnitChromiumWindowFrame.h"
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
#include "Frame/VisitorList/UnitVisitorChatToolbarFrame.h"
#include "agent/AgentChatCalls.h"
#include "agent/AgentChecks.h"
#include "agent/AgentCompany.h"
#include "agent/AgentFaces.h"
#include "agent/AgentIdentity.h"
#include "agent/AgentKnowledge.h"
#include "agent/AgentLookup.h"
#include "agent/AgentOperatorCalls.h"
#include "agent/AgentSends.h"
#include "agent/AgentSettings.h"
#include "agent/AgentSlots.h"
#include "forms/MainForm/HiddenPagePolish.h"
#include "forms/MainForm/PreviewFormManager.h"
#include "model/ChatImgTag.h"
#include "model/FaqLoreDataItem.h"
#include "model/Visitor.h"
#include "runtime/Dispatch.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "session/SRAgentController.h"
#include "session/SessionContext.h"
#include "ui/CommonUi.h"
#include "ui/Palette.h"
#include "ui/Pictures.h"
#include "ui/ProgramApplication.h"

using Quillmead::Vostrel::AgentCompany;
using Quillmead::Vostrel::AgentFaces;
using Quillmead::Vostrel::CacheKind;
using Quillmead::Vostrel::SessionContext;
using Quillmead::Vostrel::SRAgentController;

namespace {

constexpr const char* kSection = "TMainForm";
// The notice scene of work orders ("OnWorkerSheetNotify").
constexpr int kSceneWorkSheet = 13;

QString Text(int key, const char* def) {
    return QString::fromStdString(AppLanguage::GetInstance()->GetText(kSection, key, def));
}

// A listener that runs `fn` only while the window that subscribed it lives.
template <typename Fn>
auto WhileAlive(const std::weak_ptr<bool>& alive, Fn fn) {
    return [alive, fn](auto&&... args) {
        if (alive.lock()) fn(std::forward<decltype(args)>(args)...);
    };
}

}  // namespace

TMainForm::TMainForm(const AgentFaces& agent, QWidget* parent) : QWidget(parent), m_agent(agent) {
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
    // Bound to the chat input, the list opens above it within the window.
    if (InputBox()) AutoCompleteListBox->Bind(InputBox(), this);
    AutoCompleteListBox->SetDisplayAbove(true);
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
    // What the operator left is where the window opens next time on this screen.
    SetModuleViewConfig();
    AppConfig::GetModuleViewConfig()->SaveConfig();
    // The agent and the contact-record manager must not call into a window that is gone.
    m_agentEvents.clear();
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
    if (m_agent && m_agent.identity->LoginOperator) {
        const auto& op = *m_agent.identity->LoginOperator;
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
        m_agent.knowledge->Read_Cache_FaqUrlFavorOperatorDepartment(CacheKind::Faq);
        if (m_agent.settings->IsFunctionOn(AgentCompany::kSwitchGroupFaq))
            m_agent.knowledge->Read_Cache_FaqUrlFavorOperatorDepartment(CacheKind::GroupFaq);
        m_agent.knowledge->Read_Cache_FaqUrlFavorOperatorDepartment(CacheKind::PersonFaq);
        m_agent.knowledge->Read_Cache_FaqUrlFavorOperatorDepartment(CacheKind::FaqMaterial);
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
    PlaceByStoredLayout(work);
    FitSmallWorkArea(W, H);
    setGeometry(StartBounds);
    // The chat column's width until the stored one is applied.
    if (ChatSplitView) ChatSplitView->SetOpenedWidth(StartBounds.width() / 2);
    FollowWorkArea();
    if (HandleOffscreen() && ShadowForm) UpdateShadowPlacement();
    // The floating panel's stored place, when it lies inside the window.
    TAdvSmoothPanelConfig* fp = AppConfig::GetAdvSmoothPanelConfig();
    if (fp->Left >= 0 && fp->Left < StartBounds.width() - pnlLeft->width() && fp->Top >= 0 &&
        fp->Top < StartBounds.height())
        FloatSmoothPanel->move(fp->Left, fp->Top);
}

// The window's bounds from the settings of the mode, as they were left on this screen (a layout
// left on another screen is not this one's: the window starts afresh on the work area); a stored
// size that no longer fits the screen is reset to the work area first.
void TMainForm::PlaceByStoredLayout(const QRect& work) {
    const int W = work.width(), H = work.height();
    ModuleViewConfig* mv = AppConfig::GetModuleViewConfig();
    const std::string screen = PrimaryScreenName();
    if (!mv->TakeScreenLayout(screen)) {
        LOG_INFO("TMainForm::PlaceAtStart", "no layout kept for the screen " + screen + ": the work area");
        mv->ResetVVLayout(W, H);
        mv->ResetHVLayout(W, H);
    }
    const bool leftRight = ViewMode() == 0;
    const int leastWidth = std::min(W, minimumWidth()), leastHeight = std::min(H, minimumHeight());
    auto fits = [&](int w, int h) {
        // Keys missing from the file read as 0: the mode's reset values apply.
        if (w < leastWidth || h < leastHeight) return false;
        if (h > H || w > W) return false;
        if (mv->isMaximized && (h < H || w < W)) return false;
        return true;
    };
    // A stored place far off every screen is brought to their edge (HandleOffscreen does the rest).
    const QRect box = GetScreenWorkArea();
    auto place = [&](int left, int top, int w, int h) {
        if (w <= 0 || h <= 0) return work;
        return QRect(std::clamp(left, box.left() - w, box.right()),
                     std::clamp(top, box.top() - h, box.bottom()), w, h);
    };
    if (leftRight) {
        if (!fits(mv->VVMainFormWidth, mv->VVMainFormHeight)) mv->ResetVVLayout(W, H);
        StartBounds = place(mv->VVMainFormLeft, mv->VVMainFormTop, mv->VVMainFormWidth, mv->VVMainFormHeight);
    } else {
        if (!fits(mv->HVMainFormWidth, mv->HVMainFormHeight)) mv->ResetHVLayout(W, H);
        StartBounds = place(mv->HVMainFormLeft, mv->HVMainFormTop, mv->HVMainFormWidth, mv->HVMainFormHeight);
    }
    if (TMainTitlebarFrame1) TMainTitlebarFrame1->SetMaximized(mv->isMaximized);
    LOG_INFO("TMainForm::PlaceAtStart",
             "screen " + screen + ", bounds " + std::to_string(StartBounds.left()) + "," +
                 std::to_string(StartBounds.top()) + " " + std::to_string(StartBounds.width()) + "x" +
                 std::to_string(StartBounds.height()) + (mv->isMaximized ? ", maximised" : ""));
}

// Small screens: the minimum and the size follow the work area.
void TMainForm::FitSmallWorkArea(int W, int H) {
    if (W < 1280 || H < 720) {
        setMinimumSize(std::min(W, 1280), std::min(H, 720));
        // Narrower than ten buttons, the search box and the left pane: the buttons wrap closer
        // together in a bar two lower buttons high.
        if (W < 10 * 86 + 190 + pnlLeft->width() + 20) {
            TVisitorChatToolbarFrame1->UseCompactLayout();
            TVisitorChatToolbarFrame1->setFixedHeight(TVisitorChatToolbarFrame::kCompactHeight);
        }
    }
}

void TMainForm::BindAgentSlots() {
    m_agentEvents.clear();
    if (m_agent) SubscribeAgentEvents();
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
    SubscribeContactRecordEvents();
}

// The agent's events this window shows.
void TMainForm::SubscribeAgentEvents() {
    auto guard = [this](auto fn) { return WhileAlive(m_alive, fn); };
    Quillmead::Vostrel::AgentSlots& a = *m_agent.eventSlots;
    m_agentEvents.push_back(a.OnUpdateOPUnReadChatNum.Subscribe(
        guard([this](Quillmead::Vostrel::OChatItems* c) { OnUpdateOPUnReadChatNumImpl(c); })));
    m_agentEvents.push_back(a.OnCurVisitorChanging.Subscribe(
        guard([this](Quillmead::Vostrel::Visitor* o, Quillmead::Vostrel::Visitor* n) {
            OnCurVisitorChangingImpl(o, n);
        })));
    m_agentEvents.push_back(a.OnAddOpChatItem.Subscribe(
        guard([this](Quillmead::Vostrel::OChatItems* c) { OnAddOpChatItemImpl(c); })));
    m_agentEvents.push_back(a.OnFlowCapacityInfo.Subscribe(
        guard([this](int64_t b, int64_t t, int64_t c) { OnFlowCapacityInfoImpl(b, t, c); })));
    m_agentEvents.push_back(a.OnConnectionStatusChanged.Subscribe(
        guard([this](bool good) { OnConnectionStatusChangedImpl(good); })));
    m_agentEvents.push_back(a.OnUpdateCurVisitorForVisitorList.Subscribe(
        guard([this] { UpdateCurVisitorForVisitorListImpl(); })));
    m_agentEvents.push_back(
        a.OnUpdateCurVisitorForChatInput.Subscribe(guard([this] { UpdateCurVisitorForChatInputImpl(); })));
    m_agentEvents.push_back(
        a.OnUpdateCurVisitorForFAQ.Subscribe(guard([this] { UpdateCurVisitorForFAQImpl(); })));
    m_agentEvents.push_back(a.OnVisitorStartAutoReply.Subscribe(
        guard([this](const std::string& vid) { OnVisitorStartAutoReplyImpl(vid); })));
    m_agentEvents.push_back(a.OnReLoginTimes.Subscribe(
        guard([this](int delay, int attempt) { OnReLoginTimesImpl(delay, attempt); })));
    m_agentEvents.push_back(
        a.OnSendFreUFileDone.Subscribe(guard([this](int result) { SendFreUFileDoneImpl(result); })));
    m_agentEvents.push_back(a.OnAssistantAnswerToInput.Subscribe(guard(
        [this](const std::string& vid, const std::string& text) { OnSetVisitorInputItemImpl(vid, text); })));
    m_agentEvents.push_back(
        a.OnAutoSearchCmdDone.Subscribe(guard([this](bool ok) { OnAutoSearchCmdDoneImpl(ok); })));
    m_agentEvents.push_back(a.OnWechatChannelChange.Subscribe(
        guard([this](int kind, const std::string& subType, const std::string& name, const std::string& picUrl,
                     const std::string& iconType) {
            OnWechatChannelChangeImpl(kind, subType, iconType, picUrl, name);
        })));
}

// The contact-record manager's answers: a chat's detail, a contact's detail and a visitor's chats.
void TMainForm::SubscribeContactRecordEvents() {
    auto guard = [this](auto fn) { return WhileAlive(m_alive, fn); };
    auto* crm = Quillmead::Vostrel::TCRMManager::GetInstance();
    m_agentEvents.push_back(crm->OnGetChatDetailResult.Subscribe(
        guard([this](Quillmead::Vostrel::ChatDetail d) { OnGetChatDetailResult(std::move(d)); })));
    m_agentEvents.push_back(crm->OnGetContactDetailResult.Subscribe(
        guard([this](Quillmead::Vostrel::ContactDetail d) { OnGetContactDetailResult(std::move(d)); })));
    m_agentEvents.push_back(crm->OnListChatDescByVIDResult.Subscribe(
        guard([this](std::vector<Quillmead::Vostrel::ChatDesc> l, const std::string& v) {
            OnListChatDescByVIDResult(std::move(l), v);
        })));
}

void TMainForm::setVisible(bool visible) {
    if (!visible || m_firstShowStarted) {
        QWidget::setVisible(visible);
        return;
    }
    m_firstShowStarted = true;
    // The first show lays out and shows the page in front only; FirstShow selects it fully.
    if (IsWorkBenchAvailable()) FrontPage(PanelWorkBench);
    m_hiddenPagePolish->HoldWhile([this] { QWidget::setVisible(true); });
    AfterFirstPaint([this] { m_hiddenPagePolish->ReleaseAll(); });
}

void TMainForm::FrontPage(QWidget* page) {
    if (!PageStack || !page) return;
    m_hiddenPagePolish->Release(page);
    PageStack->setCurrentWidget(page);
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
        if (m_agent && m_agent.checks->CanUseCallCenter())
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
        m_agent.operators->ActionSetNotfiy(notify->IsSoundOn(kSceneWorkSheet),
                                           notify->IsPopupOn(kSceneWorkSheet), notify->IsEmailNotify);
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
    // One job a turn of the event loop, in order: what comes meanwhile (a poll's answer, a page's
    // step, the operator's click) is handled between them, not after all of them.
    if (m_afterFirstPaint.empty()) return;
    std::function<void()> job = std::move(m_afterFirstPaint.front());
    m_afterFirstPaint.erase(m_afterFirstPaint.begin());
    if (!m_afterFirstPaint.empty()) QTimer::singleShot(0, this, [this] { RunAfterFirstPaint(); });
    job();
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
        if (SRAgentController* controller = m_agent.lookup->ReadSRAgentController()) {
            controller->ActivateDeliver();
            controller->ActivateReceiver();
        }
    }
    SessionContext::GetInstance().SetMainWindowReady(true);
    dispatch_async_background([] { Quillmead::Vostrel::PrepareSummaryPatterns(); }, VPOS);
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
    if (m_agent && m_agent.checks->IsGroupSubjectsOn()) crm->ListGroupSubjects();
    if (m_agent) {
        m_agent.operators->ActionGetTrustURL();
        crm->ListCardCategories();
        m_agent.sends->ActionGetThisEmotionIsNew(false);
        m_agent.operators->ActionGetOperatorList();
        m_agent.chat->ActionSetViewInstantTyping(AppConfig::GetEvalueConfig()->IsViewInstantTyping);
    }
    // The initial network state, posted: it follows the start-up.
    dispatch_main([] { Listener().OnNetSpeedTestInfo(new SendNetSpeed(0)); }, VPOS, true);
    TRACE_OUT(0);
}

void TMainForm::InitVisitorChatDisplayFrame() {
    QString fontName = kInterfaceFace;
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
    // The operator chat's picture clicks open the same preview on the one picture. A page's pop-up
    // to a file is downloaded by the file manager (its address tests and queue are thread-safe),
    // and a downloaded one is opened through message 1257.
    auto& popups = Quillmead::Vostrel::GetCommonChromiumPopupHooks();
    popups.ShowPreview = [](const std::string& url) {
        PreviewFormManager::GetInstance()->Show(url, 0, 0, true);
    };
    popups.IsFileUrl = [](const std::string& url) {
        return Quillmead::Vostrel::CFileDownLoadManage::IsFileUrl(url);
    };
    popups.IsPictureUrl = [](const std::string& url) {
        return Quillmead::Vostrel::CFileDownLoadManage::IsPictureUrl(url);
    };
    popups.GetLocalPath = [](const std::string& url) {
        return Quillmead::Vostrel::CFileDownLoadManage::Instance()->GetLocalPath(url);
    };
    popups.InsertDownload = [](const std::string& url) {
        Quillmead::Vostrel::CFileDownLoadManage::Instance()->Insert(url);
    };
    popups.OnFileReady = [](const std::string& path) { ::PostOpenAttachmentFile(path); };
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
    pal.setColor(QPalette::Window, Palette::PanelGrey);
    pal.setColor(QPalette::WindowText, Palette::MainStatusText);
    pnlBottom->setPalette(pal);
    for (auto* label : StatusBar->findChildren<QLabel*>()) label->setPalette(pal);
    pnlBottom->update();
}

bool TMainForm::HasAiAssistant() const {
    // The login reply's "showAI": the service offers the assistant to this operator.
    return m_agent && m_agent.company->ShowAI;
}

// ---- agent and application hooks ----

void TMainForm::OnSetVisitorInputItemImpl(const std::string& visitorId, const std::string&) {
    if (!m_agent) return;
    Quillmead::Vostrel::Visitor* visitor = m_agent.lookup->GetVisitorByID(visitorId);
    if (!visitor || visitor != m_agent.lookup->GetCurVisitor()) return;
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
