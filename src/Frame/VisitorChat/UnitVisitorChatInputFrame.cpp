// The chat input frame: controls, bus events, language texts, focus, tooltip, word count and the
// quote panel. The tool row's fit, the tools, the send road, mentions and AI help are in the
// frame's other files.
#include "Frame/VisitorChat/UnitVisitorChatInputFrame.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

#include "AI/UnitAiBeautifyMaskForm.h"
#include "AI/UnitAiCorrectTooltipForm.h"
#include "AI/UnitAiHintForm.h"
#include "Common/FileUtil.h"
#include "Common/config/AppConfig.h"
#include "Common/language/AppLanguage.h"
#include "Component/FaceSelectPageForm.h"
#include "Component/RichEditData.h"
#include "Component/TCRichEdit.h"
#include "Controls/ControlFonts.h"
#include "Controls/UnitTooltipForm.h"
#include "Frame/BrowserFrame/UnitChromiumFrame.h"
#include "Frame/VisitorChat/UnitAtListForm.h"
#include "agent/AgentChecks.h"
#include "agent/AgentFaces.h"
#include "agent/AgentLookup.h"
#include "agent/AgentTrace.h"
#include "model/CommonFunc.h"
#include "model/Visitor.h"
#include "model/VisitorTypes.h"
#include "runtime/Dispatch.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "runtime/MsgData.h"
#include "ui/Palette.h"
#include "ui/Pictures.h"

using namespace Quillmead::Vostrel;
using Quillmead::Component::TCRichEdit;

namespace {

constexpr const char* kInputFrameSection = "TVisitorChatInputFrame";
// What the box holds of one message: the keys held for a coming chat go no further.
constexpr int kHeldKeysLimit = 5000;

// The application's keys, offered to the frame before the control they go to.
class ComingChatKeyFilter : public QObject {
public:
    explicit ComingChatKeyFilter(std::function<bool(QObject*, QKeyEvent*)> hold) : m_hold(std::move(hold)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        return event->type() == QEvent::KeyPress && m_hold(watched, static_cast<QKeyEvent*>(event));
    }

private:
    std::function<bool(QObject*, QKeyEvent*)> m_hold;
};

QString InputFrameText(int key, const char* def) {
    return QString::fromStdString(AppLanguage::GetInstance()->GetText(kInputFrameSection, key, def));
}

void PaintInputBand(QWidget* w, const QColor& colour) {
    if (!w) return;
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, colour);
    pal.setColor(QPalette::Base, colour);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

}  // namespace

TVisitorChatInputFrame::TVisitorChatInputFrame(QWidget* owner) : QWidget(owner) {
    AgentTrace trace("TVisitorChatInputFrame::TVisitorChatInputFrame", __LINE__);
    m_scale = AppLanguage::GetInstance()->GetSystemScale();
    if (m_scale <= 0) m_scale = 1.0;
    BuildControls();
    m_tooltip = std::make_unique<TTooltipForm>(this, m_scale);
    if (const AgentFaces agent = Agent())
        m_tooltip->SetFontName(QString::fromStdString(agent.checks->GetFontName()));

    RichEdit_MsgInput->PastePlainText = true;
    RichEdit_MsgInput->SetTempPath(GetRunTempDir());
    RichEdit_MsgInput->MaxLength = 1500;
    RichEdit_MsgInput->OnInsertPicBefore = [this](TCRichEdit*, std::string& path,
                                                  Quillmead::Component::RCFormatType type, bool& allow) {
        RichEdit_MsgInputInsertPicBefore(path, static_cast<int>(type), allow);
    };
    RichEdit_MsgInput->OnGetFocus = [this] { GetFocusFunCallBack(); };
    RichEdit_MsgInput->OnLostFocus = [this] { KillFocusFunCallBack(); };
    RichEdit_MsgInput->OnAfterPaste = [this] {
        if (IsTextCorrectOn()) InputTimer.start();
    };

    m_voiceFolder = FileUtil::ProgramPath("Files/Voice/");
    std::error_code ec;
    std::filesystem::create_directories(m_voiceFolder, ec);
    if (ec) LOG_WARN("TVisitorChatInputFrame", "the voice folder cannot be made: " + ec.message());

    RegisterMessages();
    AtListForm = new TAtListForm(RichEdit_MsgInput);
    m_atListAlive = AtListForm;
    AtListForm->OnSelectComplete = [this](const std::string& path) { SelectCompleteFunCallBack(path); };

    CorrectTooltip = new TAiCorrectTooltipForm(nullptr, m_scale);
    CorrectTooltip->OnChoose = [this](const QString& text) { CorrectText(text.toStdString()); };
    if (const AgentFaces agent = Agent())
        CorrectTooltip->SetFontName(QString::fromStdString(agent.checks->GetFontName()));
    // The hints' texts are measured when a hint first shows (the window's first paint needs
    // neither).
    BeautifyHint = new TAiHintForm(nullptr, m_scale);
    ChatHostHint = new TAiHintForm(nullptr, m_scale);

    wechatTimer.setSingleShot(true);
    wechatTimer.setInterval(800);
    InputTimer.setSingleShot(true);
    InputTimer.setInterval(std::clamp(AppConfig::GetGeneralConfig()->TextCorrectPauseMs, 10, 1000));
    connect(&wechatTimer, &QTimer::timeout, this, [this] { wechatTimerTimer(); });
    connect(&InputTimer, &QTimer::timeout, this, [this] { InputTimerTimer(); });
    Bind();
    InitLanguage();
    UpdateWordCount(std::string());
    // Keys typed elsewhere in the window while the chat in front waits for the box.
    m_keyHold = std::make_unique<ComingChatKeyFilter>(
        [this](QObject* watched, QKeyEvent* key) { return HoldKeyForComingChat(watched, key); });
    qApp->installEventFilter(m_keyHold.get());
}

TVisitorChatInputFrame::~TVisitorChatInputFrame() {
    m_keyHold.reset();
    UnregisterMessages();
    wechatTimer.stop();
    InputTimer.stop();
    delete m_facePicker;
    m_facePicker = nullptr;
    delete m_atListAlive.data();
    AtListForm = nullptr;
    delete CorrectTooltip;
    delete BeautifyHint;
    delete ChatHostHint;
}

AgentFaces TVisitorChatInputFrame::Agent() const {
    return CurrentAgentFaces();
}

Visitor* TVisitorChatInputFrame::CurVisitor() const {
    return CurrentAgentFaces() ? CurrentAgentFaces().lookup->GetCurVisitor() : nullptr;
}

void TVisitorChatInputFrame::BuildControls() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    pnlLayout = new QWidget(this);
    pnlLayout->setObjectName(QStringLiteral("pnlLayout"));
    outer->addWidget(pnlLayout);
    auto* bands = new QVBoxLayout(pnlLayout);
    bands->setContentsMargins(0, 0, 0, 0);
    bands->setSpacing(0);

    BuildToolRow();
    bands->addWidget(pnlInputTop);
    BuildInputBox();
    bands->addWidget(PanelInput, 1);
    BuildBottomBar();
    bands->addWidget(pnlInputBottom);

    ActionChatInputViewInstantMessage = new QAction(this);
    ActionChatInputViewInstantMessage->setObjectName(QStringLiteral("ActionChatInputViewInstantMessage"));
    RichEdit_MsgInput->hide();
}

// The row of tools above the box; the message log sits at its right end.
void TVisitorChatInputFrame::BuildToolRow() {
    pnlInputTop = new QWidget(pnlLayout);
    pnlInputTop->setObjectName(QStringLiteral("pnlInputTop"));
    pnlInputTop->setFixedHeight(36);
    PaintInputBand(pnlInputTop, Palette::White);
    auto* tools = new QHBoxLayout(pnlInputTop);
    tools->setContentsMargins(8, 0, 6, 0);
    tools->setSpacing(0);
    SpeedButtonChooseFontForVisitor = AddTool(pnlInputTop, "PanelChooseFontForVisitor",
                                              "SpeedButtonChooseFontForVisitor", "input-font", 32);
    SpeedButtonChooseFontForVisitor->setCheckable(true);
    SpeedButtonMakeScreenshot =
        AddTool(pnlInputTop, "PanelMakeScreenshot", "SpeedButtonMakeScreenshot", "input-screenshot", 44);
    SpeedButtonMakeScreenshot->setFixedSize(40, 28);
    SpeedButtonSendFile = AddTool(pnlInputTop, "PanelSendFile", "SpeedButtonSendFile", "folder", 32);
    SpeedButtonViewInstantMessage =
        AddTool(pnlInputTop, "PanelViewInstantMessage", "SpeedButtonViewInstantMessage", "eye-open", 32);
    SpeedButtonViewInstantMessage->setCheckable(true);
    SpeedButtonChooseEmution =
        AddTool(pnlInputTop, "PanelChooseEmution", "SpeedButtonChooseEmution", "emoticon", 32);
    SpeedButtonAddKnowledge =
        AddTool(pnlInputTop, "PanelAddKnowledge", "SpeedButtonAddKnowledge", "plus", 32);
    SpeedButtonSatisfactionSurvey =
        AddTool(pnlInputTop, "PanelSatisfactionSurvey", "SpeedButtonSatisfactionSurvey", "star", 32);
    SpeedButtonSendSurveyForm =
        AddTool(pnlInputTop, "PanelSendSurveyForm", "SpeedButtonSendSurveyForm", "input-form", 32);
    SpeedButtonTransferLogin =
        AddTool(pnlInputTop, "PanelTransferLogin", "SpeedButtonTransferLogin", "input-login", 32);
    SpeedButtonIM = AddTool(pnlInputTop, "PanelIM", "SpeedButtonIM", "link", 32);
    SpeedButtonVideoChat = AddTool(pnlInputTop, "PanelVideoChat", "SpeedButtonVideoChat", "input-video", 32);
    SpeedButtonAiBeautify =
        AddTool(pnlInputTop, "PanelAiBeautify", "SpeedButtonAiBeautify", "input-ai-polish", 36);
    SpeedButtonChatHost = AddTool(pnlInputTop, "PanelChatHost", "SpeedButtonChatHost", "input-ai-host", 36);
    SpeedButtonChatHost->setCheckable(true);
    SpeedButtonVoiceChat = AddTool(pnlInputTop, "PanelVoiceChat", "SpeedButtonVoiceChat", "input-voice", 32);
    SpeedButtonVoiceChat->setCheckable(true);
    SpeedButtonXhsCard = AddTool(pnlInputTop, "PanelXhsCard", "SpeedButtonXhsCard", "input-card", 32);
    AddMoreTools();
    tools->addStretch(1);
    SpeedButtonMessageLogging =
        AddTool(pnlInputTop, "PanelMessageLogging", "SpeedButtonMessageLogging", "input-history", 37);
    for (const char* hidden : {"PanelIM", "PanelXhsCard", "PanelChatHost"})
        if (auto* p = pnlInputTop->findChild<QWidget*>(QString::fromLatin1(hidden))) p->hide();
}

// The box with the quote panel above it.
void TVisitorChatInputFrame::BuildInputBox() {
    PanelInput = new QWidget(pnlLayout);
    PanelInput->setObjectName(QStringLiteral("PanelInput"));
    PaintInputBand(PanelInput, Palette::White);
    auto* middle = new QVBoxLayout(PanelInput);
    middle->setContentsMargins(kBoxSpace, kBoxSpace, kBoxSpace, kBoxSpace);
    middle->setSpacing(0);
    AdvPanelRef = new QWidget(PanelInput);
    AdvPanelRef->setObjectName(QStringLiteral("AdvPanelRef"));
    AdvPanelRef->setFixedHeight(38);
    auto* quote = new QHBoxLayout(AdvPanelRef);
    quote->setContentsMargins(0, 0, 0, 0);
    ChromiumFrameRef = new Quillmead::Vostrel::TChromiumFrame(AdvPanelRef);
    ChromiumFrameRef->setObjectName(QStringLiteral("ChromiumFrameRef"));
    ChromiumFrameRef->setContextMenuPolicy(Qt::NoContextMenu);
    ChromiumFrameRef->setAcceptDrops(false);
    quote->addWidget(ChromiumFrameRef);
    AdvPanelRef->hide();
    middle->addWidget(AdvPanelRef);
    RichEdit_MsgInput = new TCRichEdit(PanelInput);
    RichEdit_MsgInput->setObjectName(QStringLiteral("RichEdit_MsgInput"));
    RichEdit_MsgInput->setFrameShape(QFrame::NoFrame);
    RichEdit_MsgInput->setAcceptRichText(false);
    RichEdit_MsgInput->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QFont font(GetControlFontName());
    font.setPixelSize(14);
    RichEdit_MsgInput->setFont(font);
    RichEdit_MsgInput->setProperty("tag", 1000);
    middle->addWidget(RichEdit_MsgInput, 1);
}

// The bar below the box: the word count, the send button and the send-key button.
void TVisitorChatInputFrame::BuildBottomBar() {
    pnlInputBottom = new QWidget(pnlLayout);
    pnlInputBottom->setObjectName(QStringLiteral("pnlInputBottom"));
    pnlInputBottom->setFixedHeight(26);
    PaintInputBand(pnlInputBottom, Palette::White);
    auto* bottom = new QHBoxLayout(pnlInputBottom);
    bottom->setContentsMargins(0, 0, 10, 0);
    bottom->setSpacing(0);
    bottom->addStretch(1);
    QFont small(GetControlFontName());
    small.setPixelSize(13);
    lblDisplayInputCount = new QLabel(QStringLiteral("0"), pnlInputBottom);
    lblDisplayInputCount->setObjectName(QStringLiteral("lblDisplayInputCount"));
    lblDiaplayCount = new QLabel(QStringLiteral("/1000"), pnlInputBottom);
    lblDiaplayCount->setObjectName(QStringLiteral("lblDiaplayCount"));
    for (QLabel* l : {lblDisplayInputCount, lblDiaplayCount}) {
        l->setFont(small);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, Palette::CountGrey);
        l->setPalette(pal);
        bottom->addWidget(l);
    }
    bottom->addSpacing(10);
    AdvToolButton_SendMsg = new QPushButton(pnlInputBottom);
    AdvToolButton_SendMsg->setObjectName(QStringLiteral("AdvToolButton_SendMsg"));
    AdvToolButton_SendMsg->setFixedSize(55, 26);
    AdvToolButton_SendMsg->setFocusPolicy(Qt::NoFocus);
    AdvToolButton_SendMsg->setEnabled(false);
    btnSendMsgSet = new QPushButton(pnlInputBottom);
    btnSendMsgSet->setObjectName(QStringLiteral("btnSendMsgSet"));
    btnSendMsgSet->setFixedSize(22, 26);
    btnSendMsgSet->setIcon(Pictures::Icon(QStringLiteral("arrow-down")));
    btnSendMsgSet->setIconSize(QSize(12, 12));
    btnSendMsgSet->setFocusPolicy(Qt::NoFocus);
    bottom->addWidget(AdvToolButton_SendMsg);
    bottom->addWidget(btnSendMsgSet);
}

void TVisitorChatInputFrame::Bind() {
    // The tool row refits at every change of its width.
    pnlInputTop->installEventFilter(this);
    RichEdit_MsgInput->installEventFilter(this);
    RichEdit_MsgInput->viewport()->installEventFilter(this);
    connect(RichEdit_MsgInput, &QTextEdit::textChanged, this, [this] { RichEdit_MsgInputChange(); });
    connect(AdvToolButton_SendMsg, &QPushButton::clicked, this, [this] { AdvToolButton_SendMsgClick(); });
    connect(btnSendMsgSet, &QPushButton::clicked, this, [this] { btnSendMsgSetClick(); });
    connect(SpeedButtonChooseFontForVisitor, &QToolButton::clicked, this,
            [this] { ActionChatInputChooseFontForVisitorExecute(); });
    connect(SpeedButtonMakeScreenshot, &QToolButton::clicked, this, [this] { ProcessScreenCapture(); });
    connect(SpeedButtonSendFile, &QToolButton::clicked, this, [this] { ActionChatInputSendFileExecute(); });
    connect(SpeedButtonViewInstantMessage, &QToolButton::clicked, this,
            [this] { ActionChatInputViewInstantMessageExecute(); });
    connect(SpeedButtonChooseEmution, &QToolButton::clicked, this,
            [this] { ActionChatInputChooseEmutionExecute(); });
    connect(SpeedButtonAddKnowledge, &QToolButton::clicked, this,
            [this] { ActionChatInputAddKnowledgeExecute(); });
    connect(SpeedButtonSatisfactionSurvey, &QToolButton::clicked, this, [this] { PushToVisitor(0); });
    connect(SpeedButtonSendSurveyForm, &QToolButton::clicked, this, [this] { PushToVisitor(1); });
    connect(SpeedButtonTransferLogin, &QToolButton::clicked, this, [this] { PushToVisitor(2); });
    connect(SpeedButtonMessageLogging, &QToolButton::clicked, this,
            [this] { ActionChatInputMessageLoggingExecute(); });
    connect(SpeedButtonVoiceChat, &QToolButton::clicked, this, [this] { ActionChatInputVioceChatExecute(); });
    connect(SpeedButtonAiBeautify, &QToolButton::clicked, this, [this] { SpeedButtonAiBeautifyClick(); });
    connect(SpeedButtonChatHost, &QToolButton::clicked, this, [this] { SpeedButtonChatHostClick(); });
    connect(SpeedButtonXhsCard, &QToolButton::clicked, this, [] {
        AgentTrace trace("TVisitorChatInputFrame::ActionChatInputXhsCardExecute", __LINE__);
        dispatch_main([] { Listener().OnXhsCard(); }, VPOS, false);
    });
    // The AI buttons' hints show while the pointer is over them.
    SpeedButtonAiBeautify->installEventFilter(this);
    SpeedButtonChatHost->installEventFilter(this);
    ChromiumFrameRef->SetMessageHandler([this](const QString& name, const QStringList& args) {
        if (name != QLatin1String("Notify")) return false;
        const QString event = args.value(0), data = args.value(1);
        // Posted: the page's events run after the current message.
        QPointer<TVisitorChatInputFrame> self(this);
        QTimer::singleShot(0, this, [self, event, data] {
            if (self) self->HandleNotify(event, data);
        });
        return true;
    });
    connect(ChromiumFrameRef->Page(), &QWebEnginePage::loadFinished, this, [this](bool) {
        m_quotePageLoaded = true;
        // The page may have been loaded after the quote was set: run it again.
        QTimer::singleShot(500, this, [this] {
            if (AdvPanelRef->isVisible() && !m_quoteScript.isEmpty())
                ChromiumFrameRef->ExecuteJavaScriptEx(m_quoteScript);
        });
    });
}

void TVisitorChatInputFrame::RegisterMessages() {
    for (int id : {MSG_SET_PANEL_VOICE_VISIBLE, MSG_ON_REPLY_MESSAGE, MSG_ID_213, MSG_ON_AI_BEAUTIFY_OVER,
                   MSG_ON_IA_SWITCH_RESPONSE, MSG_IA_SWITCH_INFO, MSG_ON_AI_TEXT_CORRECT_OVER,
                   MSG_ON_PERSONAL_CONFIG_MSG})
        CMsgCenter::GetInstance()->RegMsg(id, this);
}

void TVisitorChatInputFrame::UnregisterMessages() {
    CMsgCenter::GetInstance()->UnRegAll(this);
}

void TVisitorChatInputFrame::Notify(const std::shared_ptr<CData>& data) {
    if (!data) return;
    auto wrong = [](const char* text) { LOG_ERROR("TVisitorChatInputFrame::Notify", text); };
    switch (data->GetMsgId()) {
        case MSG_SET_PANEL_VOICE_VISIBLE:
            if (auto p = std::dynamic_pointer_cast<CNormalBoolData>(data))
                SpeedButtonVoiceChat->setChecked(p->m_bValue);
            else
                wrong("MSG_SET_PANEL_VOICE_VISIBLE ptrData == NULL");
            break;
        case MSG_IA_SWITCH_INFO:
            if (auto p = std::dynamic_pointer_cast<CIASwitchInfo>(data))
                OnIASwitchImpl(p->m_pVisitor, p->m_bValue);
            else
                wrong("MSG_IA_SWITCH_INFO ptr == NULL");
            break;
        case MSG_ON_IA_SWITCH_RESPONSE:
            if (auto p = std::dynamic_pointer_cast<CNormalString2Data>(data))
                OnIASwitchResponseImpl(p->m_strFirst, p->m_strSecond);
            else
                wrong("MSG_ON_IA_SWITCH_RESPONSE ptr == NULL");
            break;
        case MSG_ON_REPLY_MESSAGE:
            if (auto p = std::dynamic_pointer_cast<CNormalStringData>(data))
                OnReplyMessageImpl(p->m_strValue);
            else
                wrong("MSG_ON_REPLY_MESSAGE ptrData == NULL");
            break;
        case MSG_ID_213:
            OnMsg213();
            break;
        case MSG_ON_AI_BEAUTIFY_OVER:
            if (auto p = std::dynamic_pointer_cast<CNormalStringBoolData>(data))
                OnAiBeautifyOverImpl(p->m_strValue, p->m_bValue);
            else
                wrong("MSG_ON_AI_BEAUTIFY_OVER ptrData == NULL");
            break;
        case MSG_ON_AI_TEXT_CORRECT_OVER:
            if (auto p = std::dynamic_pointer_cast<CTextCorrectInfo>(data))
                OnAiTextCorrectOverImpl(p->m_strVisitorId, p->m_strSerialNumber, p->m_strAnswer,
                                        p->m_bSuccess);
            else
                wrong("MSG_ON_AI_TEXT_CORRECT_OVER ptrData == NULL");
            break;
        case MSG_ON_PERSONAL_CONFIG_MSG:
            if (RichEdit_MsgInput->isEnabled() && !IsTextCorrectOn()) {
                RichEdit_MsgInput->selectAll();
                RichEdit_MsgInput->SetSelColor(0);
            }
            break;
        default:
            break;
    }
}

void TVisitorChatInputFrame::InitLanguage() {
    AgentTrace trace("TVisitorChatInputFrame::InitLanguage", __LINE__);
    AdvToolButton_SendMsg->setText(InputFrameText(10000, "发送"));
    AdvToolButton_SendMsg->setToolTip(InputFrameText(10000, "发送"));
    const std::pair<QToolButton*, std::pair<int, const char*>> hints[] = {
        {SpeedButtonAddKnowledge, {10145, "知识库添加"}},
        {SpeedButtonChooseEmution, {10146, "表情"}},
        {SpeedButtonChooseFontForVisitor, {10147, "字体"}},
        {SpeedButtonIM, {10148, "IM互通"}},
        {SpeedButtonMakeScreenshot, {10149, "截图"}},
        {SpeedButtonMessageLogging, {10150, "历史对话"}},
        {SpeedButtonSatisfactionSurvey, {10151, "推送满意度调查表"}},
        {SpeedButtonSendFile, {10152, "发送文件"}},
        {SpeedButtonSendSurveyForm, {10153, "推送访客信息收集表"}},
        {SpeedButtonTransferLogin, {10154, "推送登录页面"}},
        {SpeedButtonVideoChat, {10155, "视频通话"}},
        {SpeedButtonViewInstantMessage, {10156, "实时查看"}},
        {SpeedButtonVoiceChat, {10157, "发送语音"}},
        {SpeedButtonAiBeautify, {10190, "话术美化"}},
        {SpeedButtonChatHost, {10195, "AI助手托管"}},
    };
    for (const auto& [button, text] : hints) {
        button->setToolTip(InputFrameText(text.first, text.second));
        button->setAccessibleName(InputFrameText(text.first, text.second));
    }
}

// A control the operator types text into keeps the keys typed there.
bool TVisitorChatInputFrame::TakesText(const QWidget* w) {
    if (!w) return false;
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
        qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w))
        return true;
    if (const auto* combo = qobject_cast<const QComboBox*>(w)) return combo->isEditable();
    // A list searches its rows by the keys typed; a page takes them where it has a field.
    return !qobject_cast<const QAbstractItemView*>(w) && w->inputMethodQuery(Qt::ImEnabled).toBool();
}

bool TVisitorChatInputFrame::HoldKeyForComingChat(QObject* watched, QKeyEvent* key) {
    auto* w = qobject_cast<QWidget*>(watched);
    // The key as it reaches the focused control (not again as it goes up to its parents).
    if (!w || w != QApplication::focusWidget() || w->window() != window() || !isVisible() || TakesText(w))
        return false;
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    Visitor* v = CurVisitor();
    if (!v) return false;
    const bool picked = v->state == Quillmead::Vostrel::VisitorState::PickPending;
    const bool coming =
        picked || (v->IsChatting() && (!RichEdit_MsgInput->isEnabled() || !RichEdit_MsgInput->isVisible()));
    // Keys held for a chat that left the front, or that did not come, are not this chat's.
    if (m_heldKeysFor != v->id || (!picked && !v->IsChatting())) {
        m_heldKeys.clear();
        m_heldKeysFor.clear();
    }
    const bool holding = !m_heldKeys.isEmpty();
    if (!coming && !holding) return false;
    if (key->key() == Qt::Key_Backspace && holding) {
        m_heldKeys.chop(1);
        return true;
    }
    const QString text = key->text();
    if (text.isEmpty() || !text.at(0).isPrint()) return false;
    m_heldKeysFor = v->id;
    // As much as one message holds.
    if (m_heldKeys.size() + text.size() <= kHeldKeysLimit) m_heldKeys += text;
    // The box is open for the chat already: the keys go in at once and it takes the keyboard.
    if (RichEdit_MsgInput->isEnabled() && RichEdit_MsgInput->isVisible()) ReleaseHeldKeys(v, true);
    return true;
}

void TVisitorChatInputFrame::ReleaseHeldKeys(Visitor* visitor, bool focus) {
    if (!visitor || m_heldKeysFor != visitor->id || m_heldKeys.isEmpty()) return;
    const QString text = m_heldKeys;
    m_heldKeys.clear();
    m_heldKeysFor.clear();
    RichEdit_MsgInput->moveCursor(QTextCursor::End);
    RichEdit_MsgInput->insertPlainText(text);
    if (focus && !RichEdit_MsgInput->hasFocus()) RichEdit_MsgInput->setFocus(Qt::OtherFocusReason);
}

void TVisitorChatInputFrame::ForgetComingChat() {
    m_heldKeys.clear();
    m_heldKeysFor.clear();
    m_sendWaitsFor.clear();
}

void TVisitorChatInputFrame::RichEditClickFocus() {
    if (!RichEdit_MsgInput->isEnabled() || !RichEdit_MsgInput->isVisible()) return;
    RichEdit_MsgInput->setFocus(Qt::MouseFocusReason);
}

void TVisitorChatInputFrame::RichEditSetFocus(bool focus, bool keyPress) {
    try {
        Visitor* v = CurVisitor();
        if (focus && v && v->IsChatting() && !RichEdit_MsgInput->hasFocus() &&
            RichEdit_MsgInput->isEnabled() && RichEdit_MsgInput->isVisible()) {
            RichEditClickFocus();
            RichEdit_MsgInput->moveCursor(QTextCursor::End);
        }
        if (keyPress) RichEdit_MsgInput->moveCursor(QTextCursor::End);
    } catch (const std::exception& e) {
        LOG_ERROR("TVisitorChatInputFrame::RichEditSetFocus", e.what());
    }
}

void TVisitorChatInputFrame::ShowInputTooltip(const QString& title, const QString& text) {
    if (title == m_tooltipTitle && text == m_tooltipText) return;
    m_tooltipTitle = title;
    m_tooltipText = text;
    if (title.isEmpty() && text.isEmpty()) return;
    m_tooltip->SetTooltipInfo(QImage(), text, title, -1, 0, -1);
    m_tooltip->ShowTooltip();
}

void TVisitorChatInputFrame::HideInputTooltip() {
    m_tooltip->HideTooltip();
    m_tooltipTitle.clear();
    m_tooltipText.clear();
}

void TVisitorChatInputFrame::UpdateWordCount(const std::string& countText) {
    const ChatInput::WordCount count = ChatInput::ParseWordCount(countText);
    lblDisplayInputCount->setText(count.count);
    lblDiaplayCount->setText(QStringLiteral("/") + count.limit);
    // The count is as wide as the limit's digits from the start: the bar does not wait for its
    // layout to widen the count, nor shift the send button as the operator types.
    const int digits = static_cast<int>(std::max(count.limit.size(), count.count.size()));
    lblDisplayInputCount->setMinimumWidth(
        lblDisplayInputCount->fontMetrics().horizontalAdvance(QString(digits, QLatin1Char('0'))));
    // Set only when it changes: a palette set re-polishes the label, and this runs on every key.
    if (m_countAtLimit == int(count.atLimit)) return;
    m_countAtLimit = int(count.atLimit);
    QPalette pal = lblDisplayInputCount->palette();
    pal.setColor(QPalette::WindowText, count.atLimit ? Palette::Warning : Palette::CountGrey);
    lblDisplayInputCount->setPalette(pal);
}

void TVisitorChatInputFrame::SetQuoteData(const std::string& msgId, const std::string& text) {
    AdvPanelRef->update();
    std::string shown = text;
    for (size_t at; (at = shown.find("\r\n")) != std::string::npos;) shown.erase(at, 2);
    m_quoteScript = ChatInput::QuoteScript(msgId, shown);
    ChromiumFrameRef->ExecuteJavaScriptEx(m_quoteScript);
}

namespace {

QString QuotePageUrl() {
    const QString path = QString::fromStdString(FileUtil::ProgramPath("Data/quoteData/index.html"));
    return QUrl::fromLocalFile(path).toString();
}

}  // namespace

void TVisitorChatInputFrame::LoadQuotePage() {
    AgentTrace trace("TVisitorChatInputFrame::LoadQuotePage", __LINE__);
    ChromiumFrameRef->LoadUrl(QuotePageUrl());
    AdvPanelRef->update();
}

bool TVisitorChatInputFrame::QuotePageLoadsOrShows() const {
    return ChromiumFrameRef->LoadsOrShows(QuotePageUrl());
}

void TVisitorChatInputFrame::OnMsg213() {
    Visitor* v = CurVisitor();
    if (!v) {
        AdvPanelRef->hide();
        return;
    }
    AdvPanelRef->setVisible(v->hasQuote && v->IsChatting());
    AdvPanelRef->update();
    SetQuoteData(v->quote.msgId, ChatInput::QuoteShownText(v->quote.showText));
    if (!RichEdit_MsgInput->hasFocus() && RichEdit_MsgInput->isEnabled() && RichEdit_MsgInput->isVisible()) {
        const int caret = RichEdit_MsgInput->GetSelStart();
        RichEditClickFocus();
        RichEdit_MsgInput->SetSelStart(caret);
    }
}

void TVisitorChatInputFrame::HandleNotify(const QString& event, const QString& data) {
    Visitor* v = CurVisitor();
    if (event == QLatin1String("closeQuoteMsg")) {
        if (v) v->hasQuote = false;
        AdvPanelRef->hide();
    } else if (event == QLatin1String("jumpToMsg")) {
        if (!v) return;
        const std::string id = v->id, text = data.toStdString();
        dispatch_main([id, text] { Listener().OnQuotemsgToSrcMsg(id, text); }, VPOS, true);
    } else if (event == QLatin1String("quoteMsgImgPreview")) {
        if (!v) {
            LOG_ERROR("quoteMsgImgPreview ", "CurVisitor is NULL");
            return;
        }
        QString url;
        for (const QString& pair : data.split(QLatin1Char(',')))
            if (pair.startsWith(QLatin1String("url="))) url = pair.mid(4);
        if (url.isEmpty()) {
            LOG_ERROR("quoteMsgImgPreview ", "url is IsEmpty");
            return;
        }
        const std::string address = url.toStdString();
        const auto found = std::find_if(v->chatPics.begin(), v->chatPics.end(), [&](const ChatPic& pic) {
            return pic.picUrl == address || pic.srcUrl == address || pic.dataSrc == address;
        });
        if (found == v->chatPics.end()) {
            LOG_ERROR("quoteMsgImgPreview ", "iCurIndex < 0");
            return;
        }
        const std::string picture = found->picUrl.empty() ? found->srcUrl : found->picUrl;
        QPointer<TVisitorChatInputFrame> self(this);
        QTimer::singleShot(200, this, [self, picture] {
            if (self && self->OnPreviewPicture) self->OnPreviewPicture(picture);
        });
    }
}

void TVisitorChatInputFrame::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The main window lets the operator squeeze the input pane to 50 pixels: the space above and
    // below the box gives first; then the box and the send bar keep the room and the tool row
    // steps aside.
    const bool tools = height() >= kLeastRoomForTools;
    const int space =
        tools ? std::clamp(kBoxSpace - (kRoomForTools - height() + 1) / 2, kLeastBoxSpace, kBoxSpace)
              : kBoxSpace;
    if (QLayout* box = PanelInput->layout()) box->setContentsMargins(kBoxSpace, space, kBoxSpace, space);
    pnlInputTop->setVisible(tools);
    if (BeautifyMask && BeautifyMask->isVisible()) BeautifyMask->setGeometry(pnlLayout->rect());
}

bool TVisitorChatInputFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == pnlInputTop && event->type() == QEvent::Resize) FitToolRow();
    if ((watched == SpeedButtonAiBeautify || watched == SpeedButtonChatHost) &&
        (event->type() == QEvent::Enter || event->type() == QEvent::Leave)) {
        auto* button = static_cast<QToolButton*>(watched);
        TAiHintForm* hint = watched == SpeedButtonAiBeautify ? BeautifyHint : ChatHostHint;
        if (hint && event->type() == QEvent::Enter) {
            if (hint->HintText().isEmpty())
                hint->SetHintText(hint == BeautifyHint ? InputFrameText(10190, "话术美化")
                                                       : InputFrameText(10195, "AI助手托管"));
            const QPoint at = button->mapToGlobal(QPoint(button->width() / 2, 0));
            hint->SetAnchor(at.x(), at.y());
            hint->ShowHint();
        } else if (hint) {
            hint->HideHint();
        }
    }
    if (watched == RichEdit_MsgInput && event->type() == QEvent::KeyPress) {
        if (RichEdit_MsgInputKeyDown(static_cast<QKeyEvent*>(event))) return true;
    } else if (watched == RichEdit_MsgInput->viewport() && event->type() == QEvent::MouseButtonRelease) {
        QTimer::singleShot(0, this, [this] { RichEdit_MsgInputMouseUp(); });
        QTimer::singleShot(0, this, [this] {
            Visitor* v = CurVisitor();
            if (!v || v->IsGroupChat()) {
                m_mentionStart = GetCaretTextPos();
                m_focusCallbackGuard = true;
                AutoShowAtListForm(true);
            }
        });
    }
    return QWidget::eventFilter(watched, event);
}
