#include "Frame/MainFrame/UnitMainActionFrame.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QTimer>
#include <algorithm>

#include "Common/config/AppConfig.h"
#include "Common/config/GeneralConfig.h"
#include "Common/config/HotKeyConfig.h"
#include "Common/language/AppLanguage.h"
#include "Component/PictureUtil.h"
#include "Controls/ControlFonts.h"
#include "agent/AgentLookup.h"
#include "model/Visitor.h"

using Quillmead::Vostrel::Visitor;

namespace {

constexpr const char* kSection = "TMainFormFrame";

}  // namespace

TMainFormFrame::TMainFormFrame(QWidget* owner) : QWidget(owner) {
    setObjectName(QStringLiteral("MainFormFrame"));
    setFixedSize(0, 0);
    hide();

    BuildActions();
    BuildSendKeyMenu();
    BuildCaptureAndEditMenus();
    BuildTimers();

    CEFWindowParentHistoryBack = new QWidget(this);
    CEFWindowParentHistoryBack->setObjectName(QStringLiteral("CEFWindowParentHistoryBack"));
    CEFWindowParentHistoryBack->resize(100, 41);
    CEFWindowParentHistoryBack->hide();

    InitLanguage();
    UpdateControlsFont(this);
}

void TMainFormFrame::BuildActions() {
    ActionEvaluateChat = MakeAction("ActionEvaluateChat", "对话评估", false);
    ActionHelpBrowse = MakeAction("ActionHelpBrowse", "协同浏览", false);
    ActionBeginHelpBrowse = MakeAction("ActionBeginHelpBrowse", "开始协同", false);
    ActionCopyChatID = MakeAction("ActionCopyChatID", "复制对话ID", false);
    ActionCopyVName = MakeAction("ActionCopyVName", "复制访客姓名", false);
    ActionCopyIP = MakeAction("ActionCopyIP", "复制访客IP", false);
    ActionCopyAll = MakeAction("ActionCopyAll", "复制所有信息", false);
    ActionChatInputAddKnowledge = MakeAction("ActionChatInputAddKnowledge", "知识库添加", true);
    ActionChatInputEvaluate = MakeAction("ActionChatInputEvaluate", "对话评估", true);
    ActionChatInputChooseEmution = MakeAction("ActionChatInputChooseEmution", "表情", true);
    ActionChatInputChooseFontForVisitor = MakeAction("ActionChatInputChooseFontForVisitor", "字体", true);
    ActionChatInputIM = MakeAction("ActionChatInputIM", "IM互通", true);
    ActionChatInputScreenCapture = MakeAction("ActionChatInputScreenCapture", "截屏", true);
    ActionChatInputSatisfactionSurvey =
        MakeAction("ActionChatInputSatisfactionSurvey", "推送满意度调查表", true);
    ActionChatInputSendFile = MakeAction("ActionChatInputSendFile", "传送文件", true);
    ActionChatInputSendSurvey = MakeAction("ActionChatInputSendSurvey", "推送访客信息收集表", true);
    ActionChatInputTransferLogin = MakeAction("ActionChatInputTransferLogin", "推送登录页面", true);
    ActionChatInputVideoChat = MakeAction("ActionChatInputVideoChat", "视频通话", true);
    ActionChatInputViewInstantMessage = MakeAction("ActionChatInputViewInstantMessage", "实时查看", true);
    ActionChatInputMessageLogging = MakeAction("ActionChatInputMessageLogging", "消息记录", true);
    ActionChatInputVioceChat = MakeAction("ActionChatInputVioceChat", "发送语音", true);
    connect(ActionCopyChatID, &QAction::triggered, this, [this] { ActionCopyChatIDExecute(); });
    connect(ActionCopyVName, &QAction::triggered, this, [this] { ActionCopyVNameExecute(); });
    connect(ActionCopyIP, &QAction::triggered, this, [this] { ActionCopyIPExecute(); });
}

void TMainFormFrame::BuildSendKeyMenu() {
    PopupMenu_SetKey = new QMenu(this);
    PopupMenu_SetKey->setObjectName(QStringLiteral("PopupMenu_SetKey"));
    auto* sendKeys = new QActionGroup(this);
    sendKeys->setExclusive(true);
    MenuItem_Key_CtrlEnter1 = PopupMenu_SetKey->addAction(QStringLiteral("Ctrl+Enter发送"));
    MenuItem_Key_CtrlEnter1->setObjectName(QStringLiteral("MenuItem_Key_CtrlEnter1"));
    MenuItem_Key_CtrlEnter1->setCheckable(true);
    MenuItem_Key_CtrlEnter1->setChecked(true);
    sendKeys->addAction(MenuItem_Key_CtrlEnter1);
    MenuItem_Key_Enter1 = PopupMenu_SetKey->addAction(QStringLiteral("Enter发送"));
    MenuItem_Key_Enter1->setObjectName(QStringLiteral("MenuItem_Key_Enter1"));
    MenuItem_Key_Enter1->setCheckable(true);
    sendKeys->addAction(MenuItem_Key_Enter1);
    MenuItem_SendMsgAfterToNextVisiotr = PopupMenu_SetKey->addAction(QStringLiteral("发送后切换到下一对话"));
    MenuItem_SendMsgAfterToNextVisiotr->setObjectName(QStringLiteral("MenuItem_SendMsgAfterToNextVisiotr"));
    MenuItem_SendMsgAfterToNextVisiotr->setCheckable(true);
    PopupMenu_SetKey->addSeparator();
    MenuItem_Key_OtherSer = PopupMenu_SetKey->addAction(QStringLiteral("其它快捷键设置"));
    MenuItem_Key_OtherSer->setObjectName(QStringLiteral("MenuItem_Key_OtherSer"));
    connect(MenuItem_Key_CtrlEnter1, &QAction::triggered, this, [this] { MenuItem_Key_CtrlEnter1Click(); });
    connect(MenuItem_Key_Enter1, &QAction::triggered, this, [this] { MenuItem_Key_Enter1Click(); });
    connect(MenuItem_SendMsgAfterToNextVisiotr, &QAction::triggered, this,
            [this] { MenuItem_SendMsgAfterToNextVisiotrClick(); });
}

void TMainFormFrame::BuildCaptureAndEditMenus() {
    PopupMenu_Capture = new QMenu(this);
    PopupMenu_Capture->setObjectName(QStringLiteral("PopupMenu_Capture"));
    MenuItem_IsHideMainForm = PopupMenu_Capture->addAction(QStringLiteral("截屏时隐藏主窗体"));
    MenuItem_IsHideMainForm->setObjectName(QStringLiteral("MenuItem_IsHideMainForm"));
    MenuItem_IsHideMainForm->setCheckable(true);
    MenuItem_IsHideMainForm->setChecked(true);

    PopupMenu_RichEdit = new QMenu(this);
    PopupMenu_RichEdit->setObjectName(QStringLiteral("PopupMenu_RichEdit"));
    MenuItemCut = PopupMenu_RichEdit->addAction(QStringLiteral("剪切(&T)"));
    MenuItemCopy = PopupMenu_RichEdit->addAction(QStringLiteral("复制(&C)"));
    MenuItemPaste = PopupMenu_RichEdit->addAction(QStringLiteral("粘贴(&P)"));
}

void TMainFormFrame::BuildTimers() {
    Timer_UpdateOpList = MakeTimer("Timer_UpdateOpList", 1000, true);
    Timer_KeepSession = MakeTimer("Timer_KeepSession", 30000, true);
    Timer_ForceClose = MakeTimer("Timer_ForceClose", 1000, false);
    TimerLoad = MakeTimer("TimerLoad", 10000, false);
    // Nothing handles its ticks: it is not started.
    Timer_AutoComplete = MakeTimer("Timer_AutoComplete", 400, false);
    timerForChangeMode = MakeTimer("timerForChangeMode", 100, false);
    Timer_ForSystemInit = MakeTimer("Timer_ForSystemInit", 500, false);
    Timer_ChatInputToolBarEnabled =
        MakeTimer("Timer_ChatInputToolBarEnabled",
                  std::clamp(AppConfig::GetGeneralConfig()->ChatButtonsPeriodMs, 10, 500), false);
    wechatTimer = MakeTimer("wechatTimer", 800, false);
    TimerReplaySound = MakeTimer("TimerReplaySound", 5000, false);
}

TMainFormFrame::~TMainFormFrame() = default;

QAction* TMainFormFrame::MakeAction(const char* name, const char* text, bool hintOnly) {
    auto* action = new QAction(this);
    action->setObjectName(QString::fromLatin1(name));
    if (!hintOnly) action->setText(QString::fromUtf8(text));
    action->setToolTip(QString::fromUtf8(text));
    addAction(action);
    return action;
}

QTimer* TMainFormFrame::MakeTimer(const char* name, int intervalMs, bool runsAtStart) {
    auto* timer = new QTimer(this);
    timer->setObjectName(QString::fromLatin1(name));
    timer->setInterval(intervalMs);
    // Armed at start only in the instance a window binds; without handlers a tick does nothing.
    if (runsAtStart) timer->start();
    return timer;
}

void TMainFormFrame::InitLanguage() {
    struct Text {
        QAction* TMainFormFrame::*action;
        const char* key;
        const char* def;
        bool hintOnly;
    };
    static const Text texts[] = {
        {&TMainFormFrame::ActionCopyAll, "10005", "复制所有信息", false},
        {&TMainFormFrame::ActionCopyChatID, "10006", "复制对话ID", false},
        {&TMainFormFrame::ActionCopyIP, "10007", "复制访客IP", false},
        {&TMainFormFrame::ActionCopyVName, "10008", "复制访客姓名", false},
        {&TMainFormFrame::ActionEvaluateChat, "10009", "对话评估", false},
        {&TMainFormFrame::ActionBeginHelpBrowse, "10002", "开始协同", false},
        {&TMainFormFrame::MenuItemCopy, "10037", "复制(&C)", false},
        {&TMainFormFrame::MenuItemCut, "10038", "剪切(&T)", false},
        {&TMainFormFrame::MenuItemPaste, "10049", "粘贴(&P)", false},
        {&TMainFormFrame::MenuItem_IsHideMainForm, "10055", "截图时隐藏Vostrel窗口", false},
        {&TMainFormFrame::MenuItem_Key_CtrlEnter1, "10056", "Ctrl+Enter发送", false},
        {&TMainFormFrame::MenuItem_Key_Enter1, "10057", "Enter发送", false},
        {&TMainFormFrame::MenuItem_Key_OtherSer, "10058", "其它快捷键设置", false},
        {&TMainFormFrame::MenuItem_SendMsgAfterToNextVisiotr, "10059", "发送消息后切换对话", false},
        {&TMainFormFrame::ActionChatInputAddKnowledge, "10089", "知识库添加", true},
        {&TMainFormFrame::ActionChatInputEvaluate, "10090", "对话评估", true},
        {&TMainFormFrame::ActionChatInputChooseEmution, "10091", "表情", true},
        {&TMainFormFrame::ActionChatInputChooseFontForVisitor, "10092", "字体", true},
        {&TMainFormFrame::ActionChatInputIM, "10093", "IM互通", true},
        {&TMainFormFrame::ActionChatInputScreenCapture, "10094", "截屏", true},
        {&TMainFormFrame::ActionChatInputSatisfactionSurvey, "10095", "推送满意度调查表", true},
        {&TMainFormFrame::ActionChatInputSendFile, "10096", "传送文件", true},
        {&TMainFormFrame::ActionChatInputSendSurvey, "10097", "推送访客信息收集表", true},
        {&TMainFormFrame::ActionChatInputTransferLogin, "10098", "推送登录页面", true},
        {&TMainFormFrame::ActionChatInputVideoChat, "10099", "视频通话", true},
        {&TMainFormFrame::ActionChatInputViewInstantMessage, "10100", "实时查看", true},
        {&TMainFormFrame::ActionChatInputMessageLogging, "10101", "历史对话", true},
        {&TMainFormFrame::ActionChatInputVioceChat, "10102", "发送语音", true},
    };
    const AppLanguage* language = AppLanguage::GetInstance();
    for (const Text& t : texts) {
        QAction* action = this->*t.action;
        const QString text = QString::fromStdString(language->GetText(kSection, t.key, t.def));
        if (!t.hintOnly) action->setText(text);
        action->setToolTip(text);
    }
}

void TMainFormFrame::ActionCopyChatIDExecute() {
    Visitor* visitor = m_agent ? m_agent->GetCurVisitor() : nullptr;
    if (visitor) Quillmead::Component::SetTextBufToClipboard(visitor->GetChatIdText());
}

void TMainFormFrame::ActionCopyVNameExecute() {
    Visitor* visitor = m_agent ? m_agent->GetCurVisitor() : nullptr;
    if (visitor) Quillmead::Component::SetTextBufToClipboard(visitor->GetDisplayName());
}

void TMainFormFrame::ActionCopyIPExecute() {
    Visitor* visitor = m_agent ? m_agent->GetCurVisitor() : nullptr;
    if (visitor) Quillmead::Component::SetTextBufToClipboard(visitor->ip);
}

void TMainFormFrame::MenuItem_Key_CtrlEnter1Click() {
    MenuItem_Key_CtrlEnter1->setChecked(true);
    AppConfig::GetHotKeyConfig()->SendMsgStyle = 1;
}

void TMainFormFrame::MenuItem_Key_Enter1Click() {
    MenuItem_Key_Enter1->setChecked(true);
    AppConfig::GetHotKeyConfig()->SendMsgStyle = 0;
}

void TMainFormFrame::MenuItem_SendMsgAfterToNextVisiotrClick() {
    // The action has toggled its mark before this runs: the setting takes the new mark.
    AppConfig::GetHotKeyConfig()->IsAutoToWaitForLongest = MenuItem_SendMsgAfterToNextVisiotr->isChecked();
}
