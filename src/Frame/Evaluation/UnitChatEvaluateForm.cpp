/*
 * Builds and runs the window in which an agent evaluates a finished chat or fills in its work
 * order: the chat record on the left, tabs with the fields and the visitor's card on the right.
 * The constructor's type picks the kind: 0 builds the evaluation fields, another value the work
 * order tab. Each ShowDialog stores a chat id before showing, and showEvent uses it to fill the
 * panes through OnUpdateInterface or OnUpdateWorkOrder. The waiting lists belong to the agent's
 * model, and the window keeps ids, looking the entry up again at each step. Typed input goes back
 * into the entry through SaveInput before the window moves on, confirms or closes; a confirm is
 * finished by OnUpdateChatResult, and AI results arrive through Notify.
 */
#include "Frame/Evaluation/UnitChatEvaluateForm.h"

#include <QCloseEvent>
#include <QCursor>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineContextMenuRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWindow>
#include <algorithm>
#include <exception>

#include "AI/UnitAiAutoInput.h"
#include "CRM/CRMManager.h"
#include "Common/EncodingUtil.h"
#include "Common/FileUtil.h"
#include "Common/config/AppConfig.h"
#include "Common/language/AppLanguage.h"
#include "Component/Media/FileDownLoadManage.h"
#include "Component/PictureUtil.h"
#include "Controls/ChipFlow.h"
#include "Controls/ControlFonts.h"
#include "Controls/ElidedLineEdit.h"
#include "Controls/TCPageControl.h"
#include "Controls/TCTabSheet.h"
#include "Controls/UnitSelectEx.h"
#include "Controls/UnitShadow.h"
#include "Frame/BrowserFrame/AppBridge.h"
#include "Frame/BrowserFrame/BrowserEngine.h"
#include "Frame/BrowserFrame/CommonChromium.h"
#include "Frame/BrowserFrame/PageScripts.h"
#include "Frame/BrowserFrame/UnitChromiumWindowFrame.h"
#include "Frame/Evaluation/EvaluationLook.h"
#include "Frame/Evaluation/SubjectChooser.h"
#include "Frame/Evaluation/UnitChatEvaluateFrame.h"
#include "Frame/SidePanel/UnitVisitorNameCardFrame.h"
#include "Frame/SidePanel/UnitWorkSheetFrame.h"
#include "Frame/VisitorChat/ChatDisplayRules.h"
#include "Frame/VisitorChat/UnitVisitorChatDisplayFrame.h"
#include "agent/AgentAssistantCalls.h"
#include "agent/AgentChatCalls.h"
#include "agent/AgentChecks.h"
#include "agent/AgentCompany.h"
#include "agent/AgentFaces.h"
#include "agent/AgentIdentity.h"
#include "agent/AgentLookup.h"
#include "agent/AgentModel.h"
#include "agent/AgentSettings.h"
#include "agent/AgentSlots.h"
#include "model/ChatDetail.h"
#include "model/ChatItem.h"
#include "model/MsgVoice.h"
#include "model/TextUtils.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "model/WaitForEvalue.h"
#include "runtime/Dispatch.h"
#include "runtime/Loger.h"
#include "runtime/MsgData.h"
#include "runtime/MsgId.h"
#include "session/FastServerDetector.h"
#include "session/Operator.h"
#include "ui/ButtonStyle.h"
#include "ui/CommonUi.h"
#include "ui/Palette.h"
#include "ui/Pictures.h"
#include "ui/UnitCustomMessageBox.h"

using Quillmead::Vostrel::CurrentAgentFaces;
using Quillmead::Vostrel::TWaitForEvalue;
using Quillmead::Vostrel::Visitor;
namespace CR = Quillmead::Vostrel::ChatRecord;

namespace {

// Key of the card tab's caption in the language section TChatEvaluateForm; both kinds of window
// have that tab.
constexpr int kEvalCardTabKey = 10007;

}  // namespace

// A tab's or the record's place, filled with its page on the first show.
QWidget* TChatEvaluateForm::RecordPageHost(QWidget* parent, const char* name) {
    auto* host = new QWidget(parent);
    host->setObjectName(QLatin1String(name));
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    return host;
}

// Reads one of the agent's function switches by its index; with no current agent it counts as off.
bool TChatEvaluateForm::EvalSwitch(std::size_t index) {
    return CurrentAgentFaces() && CurrentAgentFaces().settings->IsFunctionOn(index);
}

// The language texts are UTF-8 std::strings and the widgets want QString, so the conversion sits
// here. The third argument is the text handed along as the default for that section and key.
QString TChatEvaluateForm::FormText(const char* section, int key, const char* def) {
    return QString::fromStdString(AppLanguage::GetInstance()->GetText(section, key, def));
}

// A borrowed pointer into the current agent's model, null when there is no agent. Fetch it anew in
// each method and test it, as the callers here do; a non-null list also means that
// CurrentAgentFaces() was set at that moment.
Quillmead::Vostrel::TWaitForEvalueList* TChatEvaluateForm::WaitList() {
    return CurrentAgentFaces() ? CurrentAgentFaces().model->WaitForEvalueList.get() : nullptr;
}

// SMS conversations wait for evaluation like chats but have no visitor.
bool TChatEvaluateForm::IsSmsEntry(const TWaitForEvalue& entry) {
    // The comparison is exact, so the channel type has to be lower case. Callers ask this before
    // they look up a visitor, because a failed lookup makes them drop the entry from the list.
    return entry.EvalChannelType == "sms";
}

// The three Build steps create the widgets that ConnectButtons then wires, so they have to run
// first. Fonts are set after that, when the whole widget tree exists. No chat is chosen here; that
// is left to ShowDialog.
TChatEvaluateForm::TChatEvaluateForm(QWidget* owner, int type) : TModalFormEx(owner), m_nType(type) {
    setObjectName("TChatEvaluateForm");
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setStyleSheet("TChatEvaluateForm{background:white;}");
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int screenHeight = screen ? screen->geometry().height() : 810;
    // Never taller than the room the desktop leaves, where the buttons could not be reached.
    const int room = screen ? screen->availableGeometry().height() : 810;
    // Three quarters of the screen height, at least 568, but capped by the free desktop height. A
    // 1080 px screen gives 810; a 700 px screen gives 525, raised to 568; if the desktop leaves
    // just 500, the result is 500, since the cap is applied last.
    resize(905, std::min(room, std::max(568, static_cast<int>(screenHeight * 0.75))));
    // Both messages end up in Notify. The destructor's UnRegAll is the counterpart, so a message
    // added here needs no extra clean-up.
    CMsgCenter::GetInstance()->RegMsg(MSG_AI_AUTO_INPUT_RESULT_PARAM, this);
    CMsgCenter::GetInstance()->RegMsg(MSG_ON_AI_INPUT_SWITCH, this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);
    QWidget* top = BuildTitleBar();
    layout->addWidget(top);

    QWidget* client = BuildClient();
    layout->addWidget(client, 1);

    QWidget* bottom = BuildButtonRow();
    layout->addWidget(bottom);

    // Type 0 is captioned as an evaluation, the other types as a work order; the same text serves
    // as label, tool tip and window title.
    const QString caption = m_nType == 0 ? FormText("TChatEvaluateForm", 10005, "对话评估")
                                         : FormText("TChatEvaluateForm", 10011, "添加工单");
    labelCaption->setText(caption);
    labelCaption->setToolTip(caption);
    setWindowTitle(caption);

    ConnectButtons();
    m_pShadowForm = new TShadowForm(this);
    m_pShadowForm->BindOwner(1);
    UpdateControlsFont(this);

    // The agent's history replies for this window's kind of request, while the window lives.
    if (const AgentFaces agent = CurrentAgentFaces()) {
        // The lambda holds a bare this, so the subscription must not outlive the window: its
        // handle is kept in m_historyDone and reset in the destructor.
        auto slot = [this](const std::string& vid, const std::string& curChatId, const std::string& anchor) {
            OnGetHistoryMessageDone(vid, curChatId, anchor);
        };
        // Replies for evaluations and for work orders come through separate events. Subscribing to
        // the one that matches the type keeps a reply meant for the other kind of window out of
        // this one.
        m_historyDone = m_nType == Quillmead::Vostrel::AgentSlots::kHistoryForEvaluation
                            ? agent.eventSlots->OnEvaluationHistoryDone.Subscribe(slot)
                            : agent.eventSlots->OnWorkOrderHistoryDone.Subscribe(slot);
    }
}

QWidget* TChatEvaluateForm::BuildTitleBar() {
    auto* top = new QWidget(this);
    top->setObjectName("panelTop");
    top->setFixedHeight(49);
    // The selector names the panel itself, so the bottom border is not inherited by the label and
    // the button inside it.
    top->setStyleSheet(QStringLiteral("QWidget#panelTop{border-bottom:1px solid %1;}")
                           .arg(Palette::Css(Palette::BorderLight)));
    auto* topRow = new QHBoxLayout(top);
    topRow->setContentsMargins(16, 0, 4, 0);
    labelCaption = new QLabel(top);
    labelCaption->setObjectName("labelCaption");
    labelCaption->setStyleSheet(
        QStringLiteral("font-weight:bold;color:%1;").arg(Palette::Css(Palette::TextStrong)));
    topRow->addWidget(labelCaption);
    topRow->addStretch(1);
    btnClose = new QPushButton(top);
    btnClose->setObjectName("btnClose");
    btnClose->setFlat(true);
    btnClose->setFixedSize(40, 40);
    btnClose->setIcon(Pictures::Icon("close"));
    btnClose->setToolTip(FormText("String", 10163, "关闭"));
    topRow->addWidget(btnClose);
    return top;
}

// The record column is fixed at 410 px and the tabs take the rest. At the initial width of 905,
// less 2 px margin on either side, 491 px remain for the tabs, just above the minimum of 487 set
// in BuildPages. Widening one column means checking the other and the window width.
QWidget* TChatEvaluateForm::BuildClient() {
    auto* client = new QWidget(this);
    auto* columns = new QHBoxLayout(client);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(0);
    panelHistory = new QWidget(client);
    panelHistory->setObjectName("panelHistory");
    panelHistory->setFixedWidth(410);
    BuildRecordPane(panelHistory);
    columns->addWidget(panelHistory);
    columns->addWidget(BuildPages(client), 1);
    return client;
}

// A tab of the page control, its page laid out to hold one pane.
TCTabSheet* TChatEvaluateForm::NewSheet(const QString& caption, const char* name) {
    // m_pPageControl must exist before the first call. The layout added here is what lets a pane
    // put into the sheet later fill it without margins.
    auto* sheet = new TCTabSheet(m_pPageControl);
    sheet->setObjectName(QLatin1String(name));
    sheet->SetCaption(caption);
    sheet->SetPageControl(m_pPageControl);
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    return sheet;
}

// The tabs over their pages: the summary (or the work order) and the visitor's card.
QWidget* TChatEvaluateForm::BuildPages(QWidget* parent) {
    // Which members get set depends on the type: type 0 creates m_ChatEvaluateFrame, the others
    // m_workSheetHost, and m_cardHost is made for both. That is why methods shared by both kinds
    // test m_ChatEvaluateFrame before using it.
    panelMain = new QWidget(parent);
    panelMain->setObjectName("panelMain");
    panelMain->setMinimumWidth(487);
    auto* column = new QVBoxLayout(panelMain);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_pPageControl = new TCPageControl(panelMain, nullptr, nullptr);
    m_pPageControl->setObjectName("m_pPageControl");
    m_pPageControl->SetTabStyle(0);
    m_pPageControl->SetAutoSize(false);
    m_pPageControl->SetTabHeight(35);
    m_pPageControl->TakeKeys(panelMain);
    column->addWidget(m_pPageControl, 1);
    if (m_nType == 0) {
        TCTabSheet* sheet =
            NewSheet(FormText("TVisitorChatOperationUpFrame", 10060, "业务小结"), "sheetEvaluateFields");
        // The fields scroll instead of growing the window: chosen subjects add rows of chips,
        // and the window, with its buttons, stays where the operator has it.
        auto* fields = new QScrollArea(sheet);
        // With a resizable widget the fields follow the width of the area, so the horizontal
        // scroll bar can stay off and only the height scrolls.
        fields->setObjectName("scrollEvaluateFields");
        fields->setFrameShape(QFrame::NoFrame);
        fields->setWidgetResizable(true);
        fields->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_ChatEvaluateFrame = new TChatEvaluateFrame(fields);
        fields->setWidget(m_ChatEvaluateFrame);
        // A few of the fields at least; the rest scroll, so that the window with its buttons
        // fits a short screen (a 1000 px screen at 1.5x) too.
        fields->setMinimumHeight(std::min(m_ChatEvaluateFrame->minimumSizeHint().height(), 200));
        sheet->layout()->addWidget(fields);
        // A change in the fields can alter what the AI may still fill in, so the button is brought
        // up to date at once. The callback captures this and is cleared in the destructor before
        // the pane is deleted.
        m_ChatEvaluateFrame->m_OnChanged = [this] { UpdateAutoInputButton(); };
    } else {
        m_workSheetHost = NewSheet(FormText("TMainForm", 10045, "工单信息"), "workSheetHost");
    }
    m_cardHost = NewSheet(FormText("TChatEvaluateForm", kEvalCardTabKey, "客户信息"), "cardHost");
    // The first tab is the active one; each tab is half the panel wide.
    m_pPageControl->SetActivePageIndex(0);
    // eventFilter reacts to this panel's resize by setting the tab width to half of it.
    panelMain->installEventFilter(this);
    return panelMain;
}

// Previous and next sit on the left, the AI button, reset and confirm on the right behind the
// stretch. The pointers stored here are used by ConnectButtons and by the methods that switch the
// buttons on and off.
QWidget* TChatEvaluateForm::BuildButtonRow() {
    auto* bottom = new QWidget(this);
    bottom->setObjectName("panelBottom");
    bottom->setFixedHeight(92);
    auto* row = new QHBoxLayout(bottom);
    row->setContentsMargins(16, 0, 16, 0);
    row->setSpacing(10);
    btnPrior = new QPushButton(FormText("TChatEvaluateForm", 10004, "上一条"), bottom);
    btnPrior->setObjectName("btnPrior");
    btnNext = new QPushButton(FormText("TChatEvaluateForm", 10003, "下一条"), bottom);
    btnNext->setObjectName("btnNext");
    for (QPushButton* b : {btnPrior, btnNext}) {
        b->setFlat(true);
        b->setCursor(Qt::PointingHandCursor);
        b->setToolTip(b->text());
        row->addWidget(b);
    }
    row->addStretch(1);
    AiAutoInputBtn1 = new TAiAutoInputBtn(bottom);
    AiAutoInputBtn1->setObjectName("AiAutoInputBtn1");
    // Freezes the size the button gave itself in its constructor, so that the row's layout cannot
    // stretch or squeeze it.
    AiAutoInputBtn1->setFixedSize(AiAutoInputBtn1->size());
    row->addWidget(AiAutoInputBtn1);
    btnReset = new QPushButton(FormText("TRTChatEvaluateFrame", 10006, "重置"), bottom);
    btnReset->setObjectName("btnReset");
    btnConfirm = new QPushButton(FormText("TChatEvaluateForm", 10002, "确定"), bottom);
    btnConfirm->setObjectName("btnConfirm");
    for (QPushButton* b : {btnReset, btnConfirm}) {
        b->setFixedSize(90, 32);
        b->setToolTip(b->text());
        row->addWidget(b);
    }
    ButtonStyle::SetButtonColor(btnConfirm, 1);
    ButtonStyle::SetButtonColor(btnReset, 3);
    // Reset, confirm and the AI button act on the evaluation fields, so a work order window starts
    // with them hidden. For type 0 this is just the starting state: UpdateButtonsVisible decides
    // again on each show and each change of tab.
    btnReset->setVisible(m_nType == 0);
    btnConfirm->setVisible(m_nType == 0);
    AiAutoInputBtn1->setVisible(m_nType == 0);
    return bottom;
}

// Has to run after the Build methods: findChildren sees only the buttons that exist by now, and
// the connections use their pointers.
void TChatEvaluateForm::ConnectButtons() {
    connect(btnClose, &QPushButton::clicked, this, [this] { btnCloseClick(); });
    // Enter confirms the evaluation; no other button of the window is pressed by it.
    for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
    // Set after the loop above has taken auto-default from every button, which leaves confirm as
    // the one that Enter presses.
    btnConfirm->setDefault(true);
    // Esc closes the window wherever its focus is, the chat record's page included (a page takes
    // the keys it is given, and never hands Esc on to the window).
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, [this] { btnCloseClick(); });
    connect(btnPrior, &QPushButton::clicked, this, [this] { Move(-1); });
    connect(btnNext, &QPushButton::clicked, this, [this] { Move(1); });
    connect(btnConfirm, &QPushButton::clicked, this, [this] { btnConfirmClick(); });
    connect(AiAutoInputBtn1, &TAiAutoInputBtn::clicked, this, [this] { AiAutoInputBtn1AdvPanelBGClick(); });
    // Assigned after BuildPages has activated the first tab, so that first activation does not run
    // PageControlChange while the window is still being built.
    m_pPageControl->OnPageChange = [this](QObject*) { PageControlChange(); };
    connect(btnReset, &QPushButton::clicked, this, [this] {
        if (m_ChatEvaluateFrame) m_ChatEvaluateFrame->ResetFields();
    });
}

// Incoming calls are cut off first (messages, history replies, timers, the page's bridge), and the
// panes are deleted after that. Keep this order: a late call must not find a pane that is already
// gone.
TChatEvaluateForm::~TChatEvaluateForm() {
    CMsgCenter::GetInstance()->UnRegAll(this);
    // The history replies reach this window through its own place in the agent's event; the
    // filing replies reach it through the toolbar's, which stays.
    m_historyDone.Reset();
    tmrReloadRecord.stop();
    m_menuWait.stop();
    if (m_bridge) m_bridge->SetHandler(nullptr);
    // The panes on the tabs are this window's and go with it (a sheet lets its content go).
    if (m_ChatEvaluateFrame) m_ChatEvaluateFrame->m_OnChanged = nullptr;
    // Deletes what each sheet holds while the sheets and the page control still exist. The pane
    // pointers set to null below would otherwise dangle through the rest of the destruction.
    for (int i = 0; i < m_pPageControl->GetPageCount(); ++i)
        if (TCTabSheet* sheet = m_pPageControl->GetPage(i)) sheet->DeleteContent();
    m_ChatEvaluateFrame = nullptr;
    m_pWorkSheetFrame = nullptr;
    m_pNameCardFrame = nullptr;
}

void TChatEvaluateForm::Show(QWidget* ownerForm) {
    // Semi-modal: the owner is disabled while the window shows, without a nested loop.
    ShowModalEx(ownerForm);
}

// Opens the window for a waiting evaluation. If the entry's visitor can no longer be found, there
// is nothing to evaluate: the entry leaves the list, the host is told with a null entry, and no
// window appears. SMS entries skip that test.
void TChatEvaluateForm::ShowDialog(TWaitForEvalue* entry, QWidget* ownerForm) {
    if (!entry) return;
    try {
        auto* list = WaitList();
        if (!IsSmsEntry(*entry) &&
            !(CurrentAgentFaces() && CurrentAgentFaces().lookup->GetVisitorByID(entry->EvalVisitorId))) {
            // The removal may end the life of the entry, so nothing after this line reads it.
            if (list) list->RemoveWaitForEvalue(entry->EvalChatId);
            if (OnWaitForEvalueChanged) OnWaitForEvalueChanged(nullptr);
            return;
        }
        // With no company subjects loaded yet, the fields frame is told to take them from the file
        // before the window shows, so that the subject tree has something to build from.
        if (Quillmead::Vostrel::TCRMManager::GetInstance()->m_CompanySubjectXml.empty() &&
            m_ChatEvaluateFrame)
            m_ChatEvaluateFrame->RushSubjectFromFile();
        // Must be stored before Show, since showEvent reads the id to decide which entry to fill
        // in.
        m_strCurEvalueChatID = entry->EvalChatId;
        Show(ownerForm);
    } catch (const std::exception& e) {
        LOG_ERROR("TChatEvaluationForm::ShowDialog()::Error1", e.what());
    }
}

// The work order counterpart: the visitor is looked up by chat id. A chat without a visitor is
// taken off the waiting list, the host hears of it with empty arguments, and the window stays
// closed.
void TChatEvaluateForm::ShowDialog(const std::string& chatId, QWidget* ownerForm) {
    try {
        if (!CurrentAgentFaces() || !CurrentAgentFaces().lookup->GetVisitorByChatID(chatId)) {
            if (CurrentAgentFaces()) CurrentAgentFaces().chat->RemoveWorkOrderWait(chatId);
            if (OnWaitForWorkOrderChanged) OnWaitForWorkOrderChanged("", "", false);
            return;
        }
        m_strCurWorkOrderChatID = chatId;
        Show(ownerForm);
    } catch (const std::exception& e) {
        LOG_ERROR("TChatEvaluationForm::ShowDialog()::Error2", e.what());
    }
}

// Runs for every show, so the window can be closed and opened again for another chat without being
// rebuilt. The panes are made sure of first, then the fields are filled, then the record page is
// loaded if it has to be.
void TChatEvaluateForm::showEvent(QShowEvent* event) {
    TModalFormEx::showEvent(event);
    EnsurePages();
    // The picture list belongs to the record shown last and must not carry over to the new chat.
    m_lstChatPics.clear();
    // The page is loaded on the first show, and again only when it is not the record page (a
    // failed load, a changed address); the record of the chat fills it once it is ready. The
    // entry's fields show at once, so a slow page holds up nothing the operator types.
    const bool load = !m_pageReady || m_loadedUrl != m_strChatRecordUrl || m_strChatRecordUrl.empty();
    // If the page is ready, this call also renders the record; if not, it fills in the fields
    // alone and the load below brings the record later.
    if (m_nType == 0 && !m_strCurEvalueChatID.empty()) OnUpdateInterface(m_strCurEvalueChatID);
    if (m_nType == 2 && !m_strCurWorkOrderChatID.empty()) OnUpdateWorkOrder(m_strCurWorkOrderChatID);
    if (load) LoadChatRecordPage();
    // A confirm disables the button until its result arrives. Enabling it here keeps a window that
    // was closed in between from coming back with a dead button.
    btnConfirm->setEnabled(true);
    if (m_ChatEvaluateFrame) m_ChatEvaluateFrame->FocusSearchBox();
    UpdateButtonsVisible();
}

void TChatEvaluateForm::closeEvent(QCloseEvent* event) {
    // A page still loading stops; the next show loads it again.
    if (!m_pageReady && chromeChat && chromeChat->chromium())
        chromeChat->chromium()->triggerAction(QWebEnginePage::Stop);
    TModalFormEx::closeEvent(event);
}

// Settles which buttons and strips belong to the current tab. Called on show, on a change of tab
// and when the AI switch turns, so each of these leads to the same state. Without the evaluation
// fields it hides the AI button and leaves the rest as BuildButtonRow set it.
void TChatEvaluateForm::UpdateButtonsVisible() {
    if (!m_ChatEvaluateFrame) {
        AiAutoInputBtn1->hide();
        return;
    }
    const bool firstTab = m_pPageControl->GetActivePageIndex() == 0;
    btnReset->setVisible(firstTab);
    btnConfirm->setVisible(firstTab);
    const AgentFaces agent = CurrentAgentFaces();
    if (firstTab)
        m_ChatEvaluateFrame->AdvPanelSumary->setVisible(agent && agent.checks->HasChatSummaryFeature());
    // The AI fills in with the company's chat summary, for administrators and holders of the
    // right, while the agent's AI input is switched on.
    const bool ai = firstTab && agent && agent.checks->CanUseAiAutoFill();
    AiAutoInputBtn1->setVisible(ai);
    // Suggestions already shown go away together with the button, so none stays behind on a tab or
    // for an agent without AI input.
    if (!ai && m_ChatEvaluateFrame->AiStrips) m_ChatEvaluateFrame->AiStrips->HideAll();
    UpdateAutoInputButton();
}

// Active and manually filled are set as opposites here: a result of 0 from GetAutoFillableFields
// makes the button inactive and marks it as filled by hand.
void TChatEvaluateForm::UpdateAutoInputButton() {
    if (!AiAutoInputBtn1 || !m_ChatEvaluateFrame) return;
    // Nothing left to fill: every field was filled in by hand, which the button's hint says.
    const bool fillable = m_ChatEvaluateFrame->GetAutoFillableFields() != 0;
    AiAutoInputBtn1->SetActive(fillable);
    AiAutoInputBtn1->SetManualFilled(!fillable);
}

// Asks the AI to fill in the fields that are still open for the shown entry. The answer does not
// come back here but later as a message to Notify. An inactive button can still be clicked, which
// is why IsActive is tested again.
void TChatEvaluateForm::AiAutoInputBtn1AdvPanelBGClick() {
    auto* list = WaitList();
    TWaitForEvalue* entry = list ? list->FindWaitForEvalue(m_strCurEvalueChatID) : nullptr;
    if (!entry || !m_ChatEvaluateFrame) return;
    // No test for a missing agent is needed at this point: an entry was found, so WaitList had an
    // agent to take its list from.
    if (!CurrentAgentFaces().lookup->GetVisitorByID(entry->EvalVisitorId) || !AiAutoInputBtn1->IsActive()) {
        LOG_ERROR("AiAutoInputBtn1AdvPanelBGClick", "v is NULL or disable");
        return;
    }
    // The value goes along with the request, so the assistant is told which fields are open; 0
    // means none, and nothing is sent.
    const int fields = m_ChatEvaluateFrame->GetAutoFillableFields();
    if (fields != 0)
        CurrentAgentFaces().assistant->ActionAIAutoInput(entry->EvalVisitorId, entry->EvalChatId, fields, 0,
                                                         "", "");
}

// Makes the given entry the shown one and fills the window from it. It does not save the entry
// shown before, so a caller that leaves one has to run SaveInput first, as Move does. An unknown
// chat id is logged and changes nothing.
void TChatEvaluateForm::OnUpdateInterface(const std::string& chatId) {
    try {
        auto* list = WaitList();
        TWaitForEvalue* entry = list ? list->FindWaitForEvalue(chatId) : nullptr;
        if (!entry || !m_ChatEvaluateFrame) {
            LOG_ERROR("TChatEvaluateForm::OnUpdateInterface", " evalua or m_ChatEvaluateFrame is NULL");
            return;
        }
        // Both ids are set together. Notify compares them with an incoming AI result and hands it
        // to the fields only if both agree.
        m_strCurEvalueChatID = entry->EvalChatId;
        m_ChatEvaluateFrame->m_bAllowSave = false;
        m_ChatEvaluateFrame->m_EvalueChatID = entry->EvalChatId;
        const int i = list->IndexOfChat(entry->EvalChatId);
        const int n = list->Count();
        // The buttons stop at the ends of the list. With three entries, index 0 allows next only,
        // index 1 both, index 2 previous only; a single entry allows neither.
        btnNext->setEnabled(i < n - 1);
        btnPrior->setEnabled(i > 0);
        if (IsSmsEntry(*entry)) {
            // An SMS has no chat record: the record of the chat shown before goes.
            m_lstChatPics.clear();
            if (m_pageReady) Run("window.messageHandler.emptyRecord()");
            UpdateVisitorInfoUI(nullptr);
            return;
        }
        // The visitor may have gone while the entry was waiting. The entry is then dropped, the
        // host told and the window closed, and the return keeps the removed entry from being read
        // below.
        if (!CurrentAgentFaces().lookup->GetVisitorByID(entry->EvalVisitorId)) {
            list->RemoveWaitForEvalue(entry->EvalChatId);
            if (OnWaitForEvalueChanged) OnWaitForEvalueChanged(nullptr);
            CloseModalEx();
            return;
        }
        Visitor* v = CurrentAgentFaces().lookup->GetVisitorByID(entry->EvalVisitorId);
        // A page that is not ready yet is skipped here, as the record is filled in once loading is
        // done.
        if (m_pageReady) RenderChatRecord(v, entry->EvalChatId, true, entry->EvalPageChatId);
        UpdateVisitorInfoUI(v);
        // The choice has the indexes 0 to 3. A stored value outside them, such as -1 or 7, selects
        // 0.
        m_ChatEvaluateFrame->cbChatValue->SetItemIndex(
            entry->EvaluateValue >= 0 && entry->EvaluateValue <= 3 ? entry->EvaluateValue : 0);
        m_ChatEvaluateFrame->memoRemark->setPlainText(QString::fromStdString(entry->EvalRemark));
        // The baseline is read back from the editor rather than taken from the entry. The editor
        // turns line ends into its own form, so a remark stored with "\r\n" would otherwise look
        // edited before anyone typed.
        m_ChatEvaluateFrame->SetRemarkBaseline(m_ChatEvaluateFrame->memoRemark->toPlainText());
        m_ChatEvaluateFrame->PostRefreshSubjectMsg();
        // The card is refreshed only while its tab is in front; otherwise PageControlChange does
        // it when the operator turns to that tab.
        if (m_pPageControl->ActivePage == m_cardHost && m_pNameCardFrame) m_pNameCardFrame->ShowPlain(v);
    } catch (const std::exception& e) {
        LOG_ERROR("TChatEvaluationForm::OnUpdateInterface1::Error", e.what());
    }
}

// Shows the record, the visitor and the active tab's pane for one work order chat. A chat that is
// not in the waiting list is still shown as long as its visitor is found.
void TChatEvaluateForm::OnUpdateWorkOrder(const std::string& chatId) {
    if (!CurrentAgentFaces()) return;
    const auto& ids = CurrentAgentFaces().model->WaitForWorkOrderList;
    const auto it = std::find(ids.begin(), ids.end(), chatId);
    // -1 stands for a chat outside the waiting list; it disables both previous and next below.
    const int i = it == ids.end() ? -1 : static_cast<int>(it - ids.begin());
    // Without a visitor the chat is taken off the list if it was on it, the host is told and the
    // window closes. The position was worked out before, since the removal can change the list.
    if (!CurrentAgentFaces().lookup->GetVisitorByChatID(chatId)) {
        if (i >= 0) CurrentAgentFaces().chat->RemoveWorkOrderWait(chatId);
        if (OnWaitForWorkOrderChanged) OnWaitForWorkOrderChanged("", "", false);
        CloseModalEx();
        return;
    }
    m_strCurWorkOrderChatID = chatId;
    btnNext->setEnabled(i >= 0 && i < static_cast<int>(ids.size()) - 1);
    btnPrior->setEnabled(i > 0);
    Visitor* v = CurrentAgentFaces().lookup->GetVisitorByChatID(chatId);
    if (m_pageReady) RenderChatRecord(v, chatId, true, chatId);
    UpdateVisitorInfoUI(v);
    ShowCardOrSheet(v, chatId);
}

// Writes the fields into the entry of m_strCurEvalueChatID, so that an unfinished evaluation
// survives moving on or closing. It has to run while that id is still set; with an empty or
// unknown id no entry is found and nothing is stored.
void TChatEvaluateForm::SaveInput() {
    if (!m_ChatEvaluateFrame) {
        LOG_ERROR("TChatEvaluateForm::SaveInput", "  m_ChatEvaluateFrame is NULL");
        return;
    }
    auto* list = WaitList();
    TWaitForEvalue* entry = list ? list->FindWaitForEvalue(m_strCurEvalueChatID) : nullptr;
    if (!entry) return;
    // The subjects are kept as one text, the full paths joined by the chooser's separator.
    entry->EvalSubject = m_ChatEvaluateFrame->Chooser->ChosenText().toStdString();
    entry->EvalRemark = m_ChatEvaluateFrame->memoRemark->toPlainText().toStdString();
    entry->EvalSummary = m_ChatEvaluateFrame->MemoSummary->toPlainText().toStdString();
    entry->EvaluateValue = m_ChatEvaluateFrame->cbChatValue->GetSelectedIndex();
}

// Checks the input, stores it in the entry and sends it from there. The wait cursor set here stays
// on after a successful send until OnUpdateChatResult arrives, so every early return has to put
// the cursor back itself.
void TChatEvaluateForm::btnConfirmClick() {
    if (!m_ChatEvaluateFrame) return;
    setCursor(Qt::WaitCursor);
    if (m_ChatEvaluateFrame->Chooser->ChosenSubjects().empty()) {
        ShowCustomMessageBox(FormText("TRTChatEvaluateFrame", 10013, "业务主题不能为空").toStdString(),
                             AppLanguage::GetInstance()->GetText("String", 10044, "Vostrel通知"), 3);
        unsetCursor();
        return;
    }
    // Only a visible summary is required. If the company has no chat summary the panel is hidden,
    // and an empty summary does not hold up the confirm.
    if (m_ChatEvaluateFrame->AdvPanelSumary->isVisible() &&
        m_ChatEvaluateFrame->MemoSummary->toPlainText().isEmpty()) {
        // The operator sees "无" filled in and confirms again.
        m_ChatEvaluateFrame->MemoSummary->setPlainText(FormText("TRTChatEvaluateFrame", 10022, "无"));
        unsetCursor();
        return;
    }
    // Comes before the lookup and the send, because the request is built from the entry and not
    // from the widgets.
    SaveInput();
    auto* list = WaitList();
    TWaitForEvalue* entry = list ? list->FindWaitForEvalue(m_strCurEvalueChatID) : nullptr;
    if (!entry) {
        unsetCursor();
        return;
    }
    auto* crm = Quillmead::Vostrel::TCRMManager::GetInstance();
    // SMS evaluations go out through a call of their own, with the grade as text and without a
    // summary. Other channels send a ChatDetail together with the cookie id and whether the
    // channel is an IM one.
    if (IsSmsEntry(*entry)) {
        crm->SendUpdateSmsInfo(entry->EvalChatId, entry->EvalSubject, std::to_string(entry->EvaluateValue),
                               entry->EvalRemark, entry->EvalVisitorId);
    } else {
        Quillmead::Vostrel::ChatDetail detail;
        detail.msgid = entry->EvalChatId;
        detail.subject = entry->EvalSubject;
        detail.grade = entry->EvaluateValue;
        detail.comment = entry->EvalRemark;
        detail.chatSummary = entry->EvalSummary;
        crm->SendUpdateChat(entry->EvalCookieId, Quillmead::Vostrel::IsImChannelType(entry->EvalChannelType),
                            detail, entry->EvalVisitorId);
    }
    // Keeps a second click from sending the same evaluation again while the first is under way.
    btnConfirm->setEnabled(false);
}

// Ends what btnConfirmClick began. On success the entry leaves the list and its neighbour is
// shown; on failure a message appears and the entry stays for another try. An empty chat id just
// restores the cursor.
void TChatEvaluateForm::OnUpdateChatResult(const std::string& chatId, bool ok) {
    if (!chatId.empty()) {
        auto* list = WaitList();
        if (ok && list) {
            // Taken before the removal, because afterwards the same index points at the next
            // entry. If the entry at 1 of three is removed, the former entry 2 now sits at 1 and
            // is shown.
            const int index = list->IndexOfChat(chatId);
            list->RemoveWaitForEvalue(chatId);
            ShowWaitForEvalueAt(index);
        } else if (!ok) {
            ShowCustomMessageBox(
                AppLanguage::GetInstance()->GetText("TMainForm", 10110, "提示:提交评估信息失败,请重试!"),
                AppLanguage::GetInstance()->GetText("String", 10044, "Vostrel"), 3);
        }
        btnConfirm->setEnabled(true);
    }
    unsetCursor();
}

// Picks what to show after an entry was removed. An index one past the end steps back: with two
// entries left, index 2 becomes 1. Any other index out of range, such as -1 for a chat that was
// not found, falls back to the first entry. An empty list clears both ids and closes the window.
void TChatEvaluateForm::ShowWaitForEvalueAt(int index) {
    auto* list = WaitList();
    const int count = list ? list->Count() : 0;
    if (index >= count) index = index - 1;
    if (index >= 0 && index < count) {
        OnUpdateInterface(list->GetChatIdAt(index));
    } else if (count > 0) {
        OnUpdateInterface(list->GetChatIdAt(0));
    } else {
        m_strCurEvalueChatID.clear();
        if (m_ChatEvaluateFrame) m_ChatEvaluateFrame->m_EvalueChatID.clear();
        CloseModalEx();
    }
}

// Chooses by the same steps as ShowWaitForEvalueAt, on the agent's list of work order chats.
void TChatEvaluateForm::ShowWorkOrderChatAt(int index) {
    if (!CurrentAgentFaces()) return;
    const auto& ids = CurrentAgentFaces().model->WaitForWorkOrderList;
    const int count = static_cast<int>(ids.size());
    if (index >= count) index = index - 1;
    if (index >= 0 && index < count) {
        OnUpdateWorkOrder(ids[static_cast<size_t>(index)]);
    } else if (count > 0) {
        OnUpdateWorkOrder(ids.front());
    } else {
        m_strCurWorkOrderChatID.clear();
        CloseModalEx();
    }
}

// Goes to the previous (-1) or next (1) waiting chat. An evaluation is saved first, since showing
// the next entry overwrites the fields. A step past either end does nothing: from index 0, -1
// gives -1 and the shown chat stays.
void TChatEvaluateForm::Move(int step) {
    m_lstChatPics.clear();
    if (m_nType == 0) {
        SaveInput();
        auto* list = WaitList();
        if (!list) return;
        const int i = list->IndexOfChat(m_strCurEvalueChatID);
        const int j = i + step;
        if (i >= 0 && j >= 0 && j < list->Count()) OnUpdateInterface(list->GetChatIdAt(j));
        return;
    }
    if (!CurrentAgentFaces()) return;
    const auto& ids = CurrentAgentFaces().model->WaitForWorkOrderList;
    // The position is looked up again at each step, as the list can have changed since the buttons
    // were last set.
    const auto it = std::find(ids.begin(), ids.end(), m_strCurWorkOrderChatID);
    if (it == ids.end()) return;
    const int j = static_cast<int>(it - ids.begin()) + step;
    if (j >= 0 && j < static_cast<int>(ids.size())) OnUpdateWorkOrder(ids[static_cast<size_t>(j)]);
}

// The one way out for the close button and for Esc. The order matters: SaveInput needs the current
// chat id, so the id is cleared only after saving. What was typed stays in the entry and is there
// when it is opened again.
void TChatEvaluateForm::btnCloseClick() {
    if (m_nType == 0) {
        SaveInput();
        if (m_ChatEvaluateFrame) m_ChatEvaluateFrame->CloseFrame();
        if (auto* list = WaitList()) {
            // AI results and their marks are reset for every waiting entry, not just the shown
            // one, so the next opening starts without suggestions from this one.
            list->ResetAiResults();
            for (int i = 0; i < list->Count(); ++i)
                if (TWaitForEvalue* e = list->GetWaitForEvalue(i)) {
                    e->AiFilled = false;
                    e->AiLastStatus = 0;
                }
        }
        // Late AI results go into the entries, not the frame.
        m_strCurEvalueChatID.clear();
        if (m_ChatEvaluateFrame) m_ChatEvaluateFrame->m_EvalueChatID.clear();
    }
    CloseModalEx();
}

void TChatEvaluateForm::keyPressEvent(QKeyEvent* event) {
    // Serves an Esc that reaches the window as a plain key press instead of through the shortcut.
    // The return keeps the base class from handling the same key as well.
    if (event->key() == Qt::Key_Escape) {
        btnCloseClick();
        return;
    }
    TModalFormEx::keyPressEvent(event);
}

void TChatEvaluateForm::mousePressEvent(QMouseEvent* event) {
    // Dragged by any free area of the window, once the pointer moves with the button held.
    if (event->button() == Qt::LeftButton) m_movePress.Press(event->globalPosition().toPoint());
    TModalFormEx::mousePressEvent(event);
}

// The press point is remembered by mousePressEvent, and the move is handed to the window system
// once Dragged reports a real drag. A window without a native handle cannot be moved this way,
// hence the test.
void TChatEvaluateForm::mouseMoveEvent(QMouseEvent* event) {
    if (m_movePress.Dragged(event->globalPosition().toPoint(), event->buttons()) && windowHandle())
        windowHandle()->startSystemMove();
    TModalFormEx::mouseMoveEvent(event);
}

void TChatEvaluateForm::mouseReleaseEvent(QMouseEvent* event) {
    m_movePress.Release();
    TModalFormEx::mouseReleaseEvent(event);
}

void TChatEvaluateForm::ReloadNameCard(bool reload) {
    if (reload && m_pNameCardFrame) m_pNameCardFrame->ReloadBrowser();
}

// Receives the two messages registered in the constructor. An AI result goes to the fields if its
// entry is the one on screen and otherwise into its entry, so an answer that comes after the
// operator moved on is not lost or shown with the wrong chat.
void TChatEvaluateForm::Notify(const std::shared_ptr<CData>& data) {
    if (!data) return;
    if (data->GetMsgId() == MSG_AI_AUTO_INPUT_RESULT_PARAM) {
        auto p = std::dynamic_pointer_cast<CAiAutoInputResultParam>(data);
        if (!p) {
            LOG_ERROR("TChatEvaluateForm::Notify" + std::to_string(__LINE__), "  ptr ptrData == NULL");
            return;
        }
        auto* list = WaitList();
        if (!m_ChatEvaluateFrame || !list) return;
        // Matched by visitor and chat together. If the entry has left the list in the meantime,
        // the result is dropped.
        TWaitForEvalue* entry = list->FindByVisitorAndChat(p->m_strVisitorId, p->m_strReqChatId);
        if (!entry) return;
        if (entry->EvalChatId == m_strCurEvalueChatID &&
            m_ChatEvaluateFrame->m_EvalueChatID == p->m_strReqChatId) {
            m_ChatEvaluateFrame->OnAiAutoInputResult(p->m_strVisitorId, p->m_strReqChatId, p->m_nKind,
                                                     p->m_nStatus, p->m_nRealStatus, p->m_lstResult);
        } else if (p->m_nStatus == 1 || p->m_nRealStatus == 1) {
            // The pieces are kept both joined and as a list: "ab" and "cd" give the text "abcd"
            // and two items. Kind 1 is stored as the subject and kind 2 as the summary; other
            // kinds store no text.
            std::string joined;
            for (const std::string& r : p->m_lstResult) joined += r;
            if (p->m_nKind == 1) {
                entry->AiSubjectText = joined;
                entry->AiSubjectItems.assign(p->m_lstResult.begin(), p->m_lstResult.end());
                entry->AiSubjectStatus = p->m_nStatus;
            } else if (p->m_nKind == 2) {
                entry->AiSummaryText = joined;
                entry->AiSummaryItems.assign(p->m_lstResult.begin(), p->m_lstResult.end());
                entry->AiSummaryStatus = p->m_nStatus;
            }
            // The fields' chat id is empty once the window was closed by btnCloseClick, so a
            // result that comes after that is stored without marking the entry as filled.
            if (!m_ChatEvaluateFrame->m_EvalueChatID.empty()) entry->AiFilled = true;
        }
        // Recorded on both paths, also for a status whose result was neither shown nor stored.
        entry->AiLastStatus = p->m_nStatus;
    } else if (data->GetMsgId() == MSG_ON_AI_INPUT_SWITCH) {
        if (!std::dynamic_pointer_cast<CNormalBoolData>(data))
            LOG_ERROR("TChatEvaluateForm::Notify" + std::to_string(__LINE__), "  ptr ptrData == NULL");
        // The switch turned: the AI button follows it on the fields' tab.
        else if (m_ChatEvaluateFrame)
            UpdateButtonsVisible();
    }
}

// ---------------------------------------------------------------------------- tabs and fields

void TChatEvaluateForm::PageControlChange() {
    // Brings the newly active tab up to date, since panes behind other tabs are not filled while a
    // chat is being shown. The evaluation window passes an empty chat id, as only the work order
    // sheet uses it.
    Visitor* v = ShownVisitor();
    if (m_nType == 0) {
        if (v) ShowCardOrSheet(v, std::string());
        UpdateButtonsVisible();
    } else if (!m_strCurWorkOrderChatID.empty()) {
        ShowCardOrSheet(v, m_strCurWorkOrderChatID);
    }
}

// Fills the active tab's pane alone. A pane that has not been created yet is skipped, and so is
// everything when there is no visitor, as with an SMS.
void TChatEvaluateForm::ShowCardOrSheet(Visitor* visitor, const std::string& chatId) {
    if (!visitor) return;
    QWidget* tab = m_pPageControl->ActivePage;
    if (tab == m_cardHost && m_pNameCardFrame)
        m_pNameCardFrame->ShowPlain(visitor);
    else if (tab == m_workSheetHost && m_pWorkSheetFrame)
        m_pWorkSheetFrame->Show(visitor, true, chatId);
}

namespace {

bool IsRecordLink(const std::string& text) {
    const QString t = QString::fromStdString(text).trimmed();
    if (t.isEmpty()) {
        LOG_WARN("IsLink", "The strContent is empty .");
        return false;
    }
    return t.left(4).toLower() == QLatin1String("http");
}

// Hot means the pointer is over a link: underlined, in the hot colour and with a hand cursor. Hot
// wins over link, so the link flag matters only when hot is false.
void SetRecordFieldColor(QLineEdit* edit, bool link, bool hot) {
    QFont font = edit->font();
    font.setUnderline(hot);
    edit->setFont(font);
    const QColor& colour = hot ? Palette::LinkHot : (link ? Palette::Link : Palette::TextStrong);
    edit->setStyleSheet(QStringLiteral("QLineEdit{background:%1;color:%2;}")
                            .arg(EvaluationLook::Hex(Palette::BackgroundPale), EvaluationLook::Hex(colour)));
    edit->setCursor(hot ? Qt::PointingHandCursor : Qt::IBeamCursor);
}

}  // namespace

// The raw value behind a field, which can differ from what it shows: the page field may display
// the title while this returns the address. Link tests and clicks must use this value, not the
// field's text. No visitor gives an empty string, which counts as no link.
std::string TChatEvaluateForm::FieldValue(const QLineEdit* edit) const {
    Visitor* v = ShownVisitor();
    if (!v) return std::string();
    return edit == mmoVisitorSource ? v->GetVisitorSource() : v->pageUrl;
}

void TChatEvaluateForm::UpdateVisitorInfoUI(Visitor* visitor) {
    // Both fields are redrawn below without the hot look, so the flag has to follow. If it stayed
    // true, SetLinkHot would take the next hover for no change and return early.
    m_bLinkHot = false;
    if (!visitor) {
        for (QLineEdit* e : {mmoVisitorSource, mmoChatPage}) {
            e->clear();
            e->setToolTip(QString());
        }
        htmlChatPage->hide();
        mmoChatPage->show();
        return;
    }
    const QString title = QString::fromStdString(visitor->pageTitle);
    const QString address = QString::fromStdString(visitor->pageUrl);
    // A WeCom visitor is shown as page text plus company in two colours, which a line edit cannot
    // do. The label takes the field's place, and just one of the two is visible at a time.
    if (visitor->IsWeCom()) {
        m_chatPageText = title.isEmpty() ? address : title;
        m_chatPageCompany = QString::fromStdString(visitor->corporationName.str());
        htmlChatPage->setToolTip((m_chatPageText + "@" + m_chatPageCompany).toHtmlEscaped());
        mmoChatPage->hide();
        htmlChatPage->show();
        ElideChatPageMarkup();
    } else {
        const bool web = address.contains(QLatin1String("http"));
        // The title stands in for the address only if the address holds "http" and there is a
        // title; otherwise the address itself is shown.
        const QString text = web && !title.isEmpty() ? title : address;
        mmoChatPage->setText(text);
        // setText leaves the cursor at the end, which would scroll a long text to its tail;
        // position 0 shows the beginning.
        mmoChatPage->setCursorPosition(0);
        // Tool tips render text that looks like markup, so a title from outside is escaped to
        // appear as it is.
        mmoChatPage->setToolTip(text.toHtmlEscaped());
        SetRecordFieldColor(mmoChatPage, web, false);
        htmlChatPage->hide();
        mmoChatPage->show();
    }
    const QString source = QString::fromStdString(visitor->GetVisitorSource());
    mmoVisitorSource->setText(source);
    mmoVisitorSource->setCursorPosition(0);
    mmoVisitorSource->setToolTip(source.toHtmlEscaped());
    // The blank test stands first so that an empty source does not fill the log through
    // IsRecordLink.
    SetRecordFieldColor(mmoVisitorSource, !source.trimmed().isEmpty() && IsRecordLink(source.toStdString()),
                        false);
}

void TChatEvaluateForm::ElideChatPageMarkup() {
    // Outside texts, shown as text inside the label's own markup.
    const QString whole = m_chatPageText + QLatin1Char('@') + m_chatPageCompany;
    // 4 px are held back from the label's width, and the result is kept at 1 or more for a label
    // that has no width yet.
    const int room = std::max(1, htmlChatPage->contentsRect().width() - 4);
    QString shown = htmlChatPage->fontMetrics().elidedText(whole, Qt::ElideRight, room);
    // A very narrow label can elide to nothing; the first character is then shown instead.
    if (shown.isEmpty()) shown = whole.left(1);
    // Where the coloured part starts in the shortened text. "Shop@Acme" uncut splits at 4 into
    // "Shop" and a coloured "@Acme". Cut to "Sh…", the split is at 3, so all of it is plain and
    // the coloured part is empty. Escaping follows the cut, so no escape sequence is split.
    const qsizetype head = std::min(m_chatPageText.size(), shown.size());
    htmlChatPage->setText(
        shown.left(head).toHtmlEscaped() +
        QStringLiteral("<font color=\"%1\">").arg(EvaluationLook::Hex(Palette::AccentStrong)) +
        shown.mid(head).toHtmlEscaped() + QStringLiteral("</font>"));
}

// Mouse moves arrive in quick succession, so an unchanged state returns before any restyling. Both
// record fields share the one flag, and it must be called for links only, as the field is drawn as
// a link when the hover ends.
void TChatEvaluateForm::SetLinkHot(QLineEdit* edit, bool hot) {
    if (m_bLinkHot == hot) return;
    m_bLinkHot = hot;
    SetRecordFieldColor(edit, true, hot);
}

// Watches the record's label, the tab panel and the two record fields. It consumes nothing itself:
// each event goes on to the base class, so selecting and copying text in the fields keep working.
bool TChatEvaluateForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == htmlChatPage && event->type() == QEvent::Resize && htmlChatPage->isVisible())
        ElideChatPageMarkup();
    if (watched == panelMain && event->type() == QEvent::Resize) {
        // Two tabs of half the panel each; at 491 px that makes 245 per tab. LayoutTabs has to
        // follow for the new width to show.
        m_pPageControl->SetTabWidth(std::max(1, panelMain->width() / 2));
        m_pPageControl->LayoutTabs();
    }
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit && (edit == mmoVisitorSource || edit == mmoChatPage)) {
        // Worked out afresh from the shown visitor at each event, so it cannot lag behind a change
        // of chat.
        const std::string value = FieldValue(edit);
        const bool link = !QString::fromStdString(value).trimmed().isEmpty() && IsRecordLink(value);
        if (event->type() == QEvent::MouseMove && link) {
            const int x = static_cast<QMouseEvent*>(event)->position().toPoint().x();
            // Over the text as it is drawn (a cut text ends at the field's end).
            const auto* field = static_cast<const TElidedLineEdit*>(edit);
            // The clickable width is the drawn text plus 4 px, limited by the field: a 50 px text
            // reacts up to 54, a 300 px text in a 200 px field up to 204. The empty rest of a
            // field is therefore no link. The cast above requires both record fields to be
            // TElidedLineEdit.
            const int textWidth =
                std::min(edit->fontMetrics().horizontalAdvance(edit->text()), field->TextRect().width()) + 4;
            SetLinkHot(edit, x >= 0 && x <= textWidth);
        } else if (event->type() == QEvent::Leave && link) {
            SetLinkHot(edit, false);
        } else if (event->type() == QEvent::MouseButtonRelease && link && m_bLinkHot &&
                   static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            // Reached only with the hot flag set, so a release beside the text opens nothing. An
            // exception from opening the address is logged here and does not travel into Qt's
            // event loop.
            try {
                QString target = QString::fromStdString(value);
                // The address may carry its ampersands in HTML form: "a?x=1&amp;y=2" is opened as
                // "a?x=1&y=2".
                target.replace(QLatin1String("&amp;"), QLatin1String("&"), Qt::CaseInsensitive);
                ::OpenWebAddress(target, "TChatEvaluateForm::EditClick");
            } catch (const std::exception& e) {
                LOG_ERROR("TChatEvaluateForm::EditClick", e.what());
            }
        }
    }
    return TModalFormEx::eventFilter(watched, event);
}
