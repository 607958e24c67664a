#include "Frame/MainFrame/UnitMainTitlebarFrame.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>

#include "Common/config/AppConfig.h"
#include "Common/config/EvalueConfig.h"
#include "Common/config/GeneralConfig.h"
#include "Common/config/ModuleViewConfig.h"
#include "Common/language/AppLanguage.h"
#include "Controls/ImageButton.h"
#include "Frame/MainFrame/MainTitlebarShared.h"
#include "Frame/MainFrame/UnitTitlebarCounter.h"
#include "agent/AgentChecks.h"
#include "agent/AgentEvents.h"
#include "agent/AgentFaces.h"
#include "agent/AgentIdentity.h"
#include "agent/AgentLookup.h"
#include "agent/AgentSettings.h"
#include "model/NavigationList.h"
#include "runtime/Dispatch.h"
#include "runtime/Loger.h"
#include "runtime/MsgData.h"
#include "runtime/MsgId.h"
#include "session/RightIndex.h"
#include "ui/Palette.h"
#include "ui/Pictures.h"

namespace Quillmead::Vostrel {

namespace TitlebarShared {

std::string Text(int key, const char* def) {
    return AppLanguage::GetInstance()->GetText(kSection, key, def);
}

std::string StringText(int key, const char* def) {
    return AppLanguage::GetInstance()->GetText("String", key, def);
}

QString PlainToolTip(const QString& text) {
    return text.isEmpty() ? QString() : "<p style='white-space:pre'>" + text.toHtmlEscaped() + "</p>";
}

std::string FillIn(const std::string& format, const std::string& value) {
    std::string out = format;
    const size_t at = out.find("%s");
    if (at != std::string::npos) out.replace(at, 2, value);
    return out;
}

void Publish(const std::function<void(::Listener&)>& poster, const std::string& where) {
    RaiseOnAgentListener(poster, where, "TMainTitlebarFrame");
}

}  // namespace TitlebarShared

using namespace TitlebarShared;

namespace {

constexpr int kTopButton = 30;

TImageButton* TopButton(QWidget* parent, const char* name, const QString& picture) {
    auto* b = new TImageButton(parent);
    b->setObjectName(name);
    b->setFixedSize(kTopButton, kTopButton);
    b->SetBackground(kBarColor);
    if (!picture.isEmpty())
        b->SetPictures(Pictures::Pixmap(picture, QSize(16, 16), parent),
                       Pictures::Pixmap(picture, QSize(16, 16), parent, Palette::AccentStrong));
    return b;
}

void SetTopPicture(TImageButton* b, const QString& picture) {
    b->SetPictures(Pictures::Pixmap(picture, QSize(16, 16), b),
                   Pictures::Pixmap(picture, QSize(16, 16), b, Palette::AccentStrong));
    b->setProperty("picture", picture);
}

QFrame* BarPanel(QWidget* parent, const char* name, const QColor& color) {
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    SetBackgroundColor(f, color);
    return f;
}

TTitlebarCounter* Counter(QWidget* parent, const char* name, const char* picture) {
    auto* c = new TTitlebarCounter(parent);
    c->setObjectName(name);
    c->SetPicture(picture);
    c->SetFill(kCounterFill, Palette::TitlebarVeil);
    c->SetTextColors(kCounterText, kCounterDisabledText);
    c->SetWidth(97);
    return c;
}

// The network picture and hint by level.
struct NetworkRow {
    int level;
    const char* picture;
    int key;
    const char* hint;
};
constexpr NetworkRow kNetworkRows[] = {
    {-1, "network-broken", 10084, "网络情况：断开"},
    {0, "network-good", 10085, "网络情况：非常好"},
    {1, "network-fair", 10086, "网络情况：较好"},
    {2, "network-poor", 10087, "网络情况：差"},
};

}  // namespace

TMainTitlebarFrame::TMainTitlebarFrame(QWidget* owner) : QFrame(owner), m_host(&DefaultMainFrameHost()) {
    setObjectName("TMainTitlebarFrame");
    BuildControls();
    BuildMainMenu();
    InitLanguage();
    m_maximized = AppConfig::GetModuleViewConfig()->isMaximized;
    ShowMaximizedState();
    SystemScale = AppLanguage::GetInstance()->GetSystemScale();
    const bool english = AppLanguage::GetInstance()->GetLanguage() == "en";
    int rightWidth = 340, contactWidth = 83;
    if (AppConfig::GetGeneralConfig()->IsContactOpShowMode) {
        PanelContact->show();
        MenuItemContact->setVisible(false);
        if (english) {
            rightWidth += 33;
            contactWidth += 33;
        }
        if (SystemScale > 1.0) rightWidth = static_cast<int>(rightWidth + 5 * SystemScale);
    } else {
        PanelContact->hide();
    }
    if (english) {
        const struct {
            TTitlebarCounter* counter;
            int extra;
        } widths[] = {{Button_WaitForCall, 50},
                      {Button_WaitForChat, 60},
                      {Button_TransferChat, 13},
                      {Button_WaitForEvalue, 23},
                      {Button_ChatWithMe, 55}};
        for (const auto& w : widths)
            w.counter->SetWidth(static_cast<int>(w.counter->sizeHint().width() + w.extra * SystemScale));
        rightWidth = static_cast<int>(rightWidth + 10 * SystemScale);
        contactWidth = static_cast<int>(contactWidth + 10 * SystemScale);
    }
    pnlRight->setFixedWidth(rightWidth);
    PanelContact->setFixedWidth(contactWidth);
    for (TTitlebarCounter* c : {Button_WaitForCall, Button_ChatWithMe, Button_WaitForChat,
                                Button_TransferChat, Button_WaitForEvalue})
        c->setEnabled(false);
    if (AppConfig::GetEvalueConfig()->GetIsCloseEvalueWnd()) Button_WaitForEvalue->hide();
    TimerReplaySound.setInterval(5000);
    connect(&TimerReplaySound, &QTimer::timeout, this, [this] { TimerReplaySoundTimer(); });
    RegisterMsgCenterIds();
}

TMainTitlebarFrame::~TMainTitlebarFrame() {
    UnRegisterMsgCenterIds();
    TimerReplaySound.stop();
    for (TZCustomListBox* box :
         {WaitForChatListBox.data(), ChatWithMeListBox.data(), TransferChatListBox.data()})
        delete box;
}

void TMainTitlebarFrame::SetHost(IMainFrameHost* host) {
    m_host = host ? host : &DefaultMainFrameHost();
}

void TMainTitlebarFrame::BuildControls() {
    resize(1158, 30);
    setFixedHeight(30);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    pnlTitle = BarPanel(this, "pnlTitle", kBarColor);
    outer->addWidget(pnlTitle);
    auto* title = new QHBoxLayout(pnlTitle);
    title->setContentsMargins(0, 0, 0, 0);
    title->setSpacing(0);

    BuildQueueCounters(title);
    BuildRightSide(title);

    pnlTitleMiddle->installEventFilter(this);
    pnlRight->installEventFilter(this);
    UpdateNetworkState(0);
}

void TMainTitlebarFrame::BuildQueueCounters(QHBoxLayout* title) {
    pnlTitleMiddle = BarPanel(pnlTitle, "pnlTitleMiddle", kBarColor);
    auto* middle = new QHBoxLayout(pnlTitleMiddle);
    middle->setContentsMargins(8, 3, 0, 3);
    middle->setSpacing(6);
    Button_WaitForChat = Counter(pnlTitleMiddle, "Button_WaitForChat", "queue-wait");
    Button_WaitForCall = Counter(pnlTitleMiddle, "Button_WaitForCall", "queue-call");
    Button_ChatWithMe = Counter(pnlTitleMiddle, "Button_ChatWithMe", "queue-chat");
    Button_TransferChat = Counter(pnlTitleMiddle, "Button_TransferChat", "queue-transfer");
    Button_WaitForEvalue = Counter(pnlTitleMiddle, "Button_WaitForEvalue", "queue-evaluate");
    for (TTitlebarCounter* c : {Button_WaitForChat, Button_WaitForCall, Button_ChatWithMe,
                                Button_TransferChat, Button_WaitForEvalue}) {
        middle->addWidget(c);
        connect(c, &QAbstractButton::clicked, this, [this, c] { Button_ChatWithMeClick(c); });
    }
    // Hidden in the design; no path shows it.
    Button_WaitForEvalue->hide();
    // Shown from the first show when the company has the call feature.
    Button_WaitForCall->hide();
    middle->addStretch(1);
    title->addWidget(pnlTitleMiddle, 1);
}

void TMainTitlebarFrame::BuildRightSide(QHBoxLayout* title) {
    pnlRight = BarPanel(pnlTitle, "pnlRight", kBarColor);
    auto* right = new QHBoxLayout(pnlRight);
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(0);
    right->addStretch(1);
    VirtualImage1 = new QLabel(pnlRight);
    VirtualImage1->setObjectName("VirtualImage1");
    VirtualImage1->setFixedSize(40, 30);
    VirtualImage1->setAlignment(Qt::AlignCenter);
    VirtualImage1->setTextFormat(Qt::PlainText);
    right->addWidget(VirtualImage1);
    BuildContactPanel(right);
    BuildMenuPanel(right);
    BuildWindowButtons(right);
    title->addWidget(pnlRight);
}

void TMainTitlebarFrame::BuildContactPanel(QHBoxLayout* right) {
    PanelContact = new QWidget(pnlRight);
    PanelContact->setObjectName("PanelContact");
    auto* contact = new QHBoxLayout(PanelContact);
    contact->setContentsMargins(0, 3, 3, 3);
    btnContactOp = new TTitlebarCounter(PanelContact);
    btnContactOp->setObjectName("btnContactOp");
    btnContactOp->SetPicture("titlebar-contact");
    btnContactOp->SetFill(kContactFill, kContactFill);
    btnContactOp->SetTextColors(kContactText, kContactText, kCounterText);
    contact->addWidget(btnContactOp);
    right->addWidget(PanelContact);
    connect(btnContactOp, &QAbstractButton::clicked, this, [this] { btnContactOpClick(btnContactOp); });
}

void TMainTitlebarFrame::BuildMenuPanel(QHBoxLayout* right) {
    PanelMenu = new QWidget(pnlRight);
    PanelMenu->setObjectName("PanelMenu");
    auto* menu = new QHBoxLayout(PanelMenu);
    menu->setContentsMargins(0, 0, 0, 0);
    menu->setSpacing(0);
    btnRefresh = TopButton(PanelMenu, "btnRefresh", "titlebar-refresh");
    btnStyleSwitch = TopButton(PanelMenu, "btnStyleSwitch", "titlebar-view-switch");
    btnStyleSwitch->hide();
    btnMainMenu = TopButton(PanelMenu, "btnMainMenu", "titlebar-menu");
    menu->addWidget(btnRefresh);
    menu->addWidget(btnStyleSwitch);
    menu->addWidget(btnMainMenu);
    right->addWidget(PanelMenu);
    connect(btnRefresh, &QAbstractButton::clicked, this, [this] { btnRefreshClick(btnRefresh); });
    connect(btnMainMenu, &QAbstractButton::clicked, this, [this] { btnMainMenuClick(btnMainMenu); });
}

void TMainTitlebarFrame::BuildWindowButtons(QHBoxLayout* right) {
    PanelMinMaxClose = new QWidget(pnlRight);
    PanelMinMaxClose->setObjectName("PanelMinMaxClose");
    auto* window = new QHBoxLayout(PanelMinMaxClose);
    window->setContentsMargins(0, 0, 0, 0);
    window->setSpacing(0);
    WindowsMin = TopButton(PanelMinMaxClose, "WindowsMin", "minimise");
    WindowsMax = TopButton(PanelMinMaxClose, "WindowsMax", "maximise");
    CloseApplication = TopButton(PanelMinMaxClose, "CloseApplication", "close");
    window->addWidget(WindowsMin);
    window->addWidget(WindowsMax);
    window->addWidget(CloseApplication);
    right->addWidget(PanelMinMaxClose);
    connect(WindowsMin, &QAbstractButton::clicked, this, [this] { WindowsMinClick(WindowsMin); });
    connect(WindowsMax, &QAbstractButton::clicked, this, [this] { WindowsMaxClick(WindowsMax); });
    connect(CloseApplication, &QAbstractButton::clicked, this,
            [this] { CloseApplicationClick(CloseApplication); });
}

void TMainTitlebarFrame::InitLanguage() {
    const struct {
        TTitlebarCounter* counter;
        int key;
        const char* def;
    } counters[] = {{Button_ChatWithMe, 10005, "与我对话"},  {Button_TransferChat, 10006, "响应传送"},
                    {Button_WaitForChat, 10007, "在线排队"}, {Button_WaitForEvalue, 10092, "等待评估"},
                    {Button_WaitForCall, 10004, "呼叫排队"}, {btnContactOp, 10036, "联系客服"}};
    for (const auto& c : counters) c.counter->SetHintText(QString::fromStdString(Text(c.key, c.def)));
    VirtualImage1->setToolTip(PlainToolTip(QString::fromStdString(Text(10085, "网络情况：非常好"))));
    btnMainMenu->setToolTip(PlainToolTip(QString::fromStdString(Text(10012, "菜单"))));
    btnStyleSwitch->setToolTip(PlainToolTip(QString::fromStdString(Text(10014, "切换视图"))));
    btnRefresh->setToolTip(PlainToolTip(QString::fromStdString(Text(10181, "刷新"))));
    WindowsMin->setToolTip(PlainToolTip(QString::fromStdString(StringText(10162, "最小化"))));
    CloseApplication->setToolTip(PlainToolTip(QString::fromStdString(StringText(10163, "关闭"))));
    btnMainMenu->setAccessibleName(QString::fromStdString(Text(10012, "菜单")));
    const struct {
        QAction* item;
        int key;
        const char* def;
    } items[] = {
        {MenuItemFAQManage, 10042, "常用话术"},
        {MenuItemManageFavor, 10045, "管理收藏夹"},
        {MenuItemOptimize, 10048, "性能优化"},
        {MenuItemAccessLog, 10104, "获取日志"},
        {MenuItemPersonalInfo, 10050, "个人信息"},
        {MenuItemSet, 10051, "个人设置"},
        {MenuItemAbout, 10023, "关于Vostrel"},
        {MenuItemAddToFavor, 10024, "添加到收藏夹"},
        {MenuItemAutoResponse, 10025, "自动应答"},
        {MenuItemBlacklist, 10027, "黑名单"},
        {MenuItemChatSubjectManage, 10030, "业务主题"},
        {MenuItemCompanyInfo, 10035, "公司信息"},
        {MenuItemacco, 10183, "计费信息"},
        {MenuItemContact, 10036, "联系客服"},
        {MenuItemDiagnosis, 10039, "环境诊断"},
        {MenuItemWeChatNotice, 10182, "微信通知"},
    };
    for (const auto& i : items) {
        // A pack text with "&" shows it; it is no mnemonic.
        const QString text = QString::fromStdString(Text(i.key, i.def)).replace('&', "&&");
        i.item->setText(text);
    }
    MenuItemCollection->setTitle(QString::fromStdString(Text(10034, "收藏")).replace('&', "&&"));
}

void TMainTitlebarFrame::RegisterMsgCenterIds() {
    if (m_registered) return;
    m_registered = true;
    for (int id :
         {MSG_ON_HEAD_MASK_CLICK, MSG_UPDATE_CUR_VISITOR_FOR_NAVIGATION_BAR, MSG_VISITOR_WAIT_FOR_CHATTING,
          MSG_ON_FAVOR_INFO_COMING, MSG_ON_CONTROL_MAINFORM_FUCTION_BY_TYPE, MSG_ON_NOTIFY_CALLCENTER_STATUS})
        CMsgCenter::GetInstance()->RegMsg(id, this);
}

void TMainTitlebarFrame::UnRegisterMsgCenterIds() {
    if (!m_registered) return;
    m_registered = false;
    for (int id :
         {MSG_ON_HEAD_MASK_CLICK, MSG_UPDATE_CUR_VISITOR_FOR_NAVIGATION_BAR, MSG_VISITOR_WAIT_FOR_CHATTING,
          MSG_ON_FAVOR_INFO_COMING, MSG_ON_CONTROL_MAINFORM_FUCTION_BY_TYPE, MSG_ON_NOTIFY_CALLCENTER_STATUS})
        CMsgCenter::GetInstance()->UnRegMsg(id, this);
}

void TMainTitlebarFrame::TakeSubjectRightsFromAgent() {
    // Rights flags of "1_4" (company subjects) and "104_2" (group subjects). The login answer
    // names no code for the favourites, blacklist and WeChat-notice items: those keep what
    // SetMenuRights gave.
    if (!CurrentAgentFaces() || !CurrentAgentFaces().identity->LoginOperator) return;
    const auto& rights = CurrentAgentFaces().identity->LoginOperator->rights;
    m_menuRights.companySubject = rights.Has(kRightCompanySubjects);
    m_menuRights.groupSubject = rights.Has(kRightGroupSubjects);
    m_menuRights.groupSubjectFeature = CurrentAgentFaces().checks->IsGroupSubjectsOn();
}

void TMainTitlebarFrame::Notify(const std::shared_ptr<CData>& data) {
    if (!data) return;
    switch (data->GetMsgId()) {
        case MSG_ON_HEAD_MASK_CLICK:
            ShowPersonalInfoForm();
            break;
        case MSG_VISITOR_WAIT_FOR_CHATTING: {
            auto p = std::dynamic_pointer_cast<CVisitorWaitForChattingInfo>(data);
            if (!p) {
                LOG_ERROR(VPOS, "MSG_VISITOR_WAIT_FOR_CHATTING ptrData == NULL");
                break;
            }
            Visitor* v =
                CurrentAgentFaces() ? CurrentAgentFaces().lookup->GetVisitorByID(p->m_strVisitorId) : nullptr;
            if (!v) {
                LOG_WARN(VPOS, "MSG_VISITOR_WAIT_FOR_CHATTING The v is NULL");
                break;
            }
            OnVisitorWaitForChattingImpl(v);
            break;
        }
        case MSG_ON_FAVOR_INFO_COMING:
            if (!std::dynamic_pointer_cast<CNormalPtrData>(data)) {
                LOG_ERROR(VPOS, "MSG_ON_FAVOR_INFO_COMING ptr == NULL");
                break;
            }
            OnFavorInfoComingImpl();
            break;
        case MSG_ON_CONTROL_MAINFORM_FUCTION_BY_TYPE:
            TakeSubjectRightsFromAgent();
            UpdateMainMenuUI();
            break;
        case MSG_UPDATE_CUR_VISITOR_FOR_NAVIGATION_BAR:
            UpdateCurVisitorForNavigationBarImpl();
            break;
        case MSG_ON_NOTIFY_CALLCENTER_STATUS:
            if (auto p = std::dynamic_pointer_cast<CHandleCallCenterStatus>(data))
                SetRefreshEnabled(p->m_bFlag);
            else
                LOG_ERROR(VPOS, "MSG_ON_UPDATE_FRESH_BUTTON ptr == NULL");
            break;
        default:
            break;
    }
}

void TMainTitlebarFrame::UpdateWaitForCallButton() {
    // The company's call feature alone decides (the first condition of CanUseCallCenter).
    constexpr std::size_t kSwitchCallCenter = 49;  // "142_1"
    Button_WaitForCall->setVisible(CurrentAgentFaces() &&
                                   CurrentAgentFaces().settings->IsFunctionOn(kSwitchCallCenter));
    CreateNavigationBar();
}

void TMainTitlebarFrame::UpdateNetworkState(int level) {
    for (const NetworkRow& row : kNetworkRows) {
        if (row.level != level) continue;
        m_networkLevel = level;
        VirtualImage1->setPixmap(Pictures::Pixmap(row.picture, QSize(18, 18), VirtualImage1,
                                                  level < 0 ? Palette::TitlebarBadge : Pictures::kInk));
        VirtualImage1->setProperty("picture", row.picture);
        VirtualImage1->setToolTip(PlainToolTip(QString::fromStdString(Text(row.key, row.hint))));
        return;
    }
}

void TMainTitlebarFrame::SetRefreshEnabled(bool enabled) {
    if (enabled != btnRefresh->isEnabled()) btnRefresh->setEnabled(enabled);
}

void TMainTitlebarFrame::SetStyleSwitchEnabled(bool enabled) {
    btnStyleSwitch->setEnabled(enabled);
}

void TMainTitlebarFrame::SetStyleSwitchImage(int viewMode) {
    if (viewMode != 0 && viewMode != 1) return;
    btnStyleSwitch->setProperty("viewMode", viewMode);
}

void TMainTitlebarFrame::ShowMaximizedState() {
    SetTopPicture(WindowsMax, m_maximized ? "restore" : "maximise");
    WindowsMax->setToolTip(
        PlainToolTip(QString::fromStdString(m_maximized ? Text(10160, "还原") : Text(10159, "最大化"))));
}

void TMainTitlebarFrame::CloseApplicationClick(QObject*) {
    if (!AppConfig::GetGeneralConfig()->IsDontTip) {
        const bool pinned = m_host->IsPreviewTopMost();
        if (pinned) m_host->SetPreviewTopMost(false);
        const int result = m_host->ShowCloseTips();
        if (pinned) m_host->SetPreviewTopMost(true);
        if (result != 6) return;
    }
    // The close question stores the operator's choice in IsEixtMinApp.
    if (AppConfig::GetGeneralConfig()->IsEixtMinApp)
        Publish([](::Listener& l) { l.OnExitApp(false); }, VPOS);
    else
        Publish([](::Listener& l) { l.OnTitlebarCloseClick(); }, VPOS);
}

void TMainTitlebarFrame::WindowsMaxClick(QObject*) {
    TRACE_IN();
    m_maximized = !m_maximized;
    const bool maximized = m_maximized;
    Publish([maximized](::Listener& l) { l.OnTitlebarMaxClick(maximized); }, VPOS);
    ShowMaximizedState();
    TRACE_OUT("");
}

void TMainTitlebarFrame::WindowsMinClick(QObject*) {
    Publish([](::Listener& l) { l.OnTitlebarMinClick(); }, VPOS);
}

void TMainTitlebarFrame::pnlTitleMiddleDblClick(QObject*) {
    WindowsMaxClick(nullptr);
}

void TMainTitlebarFrame::pnlRightDblClick(QObject*) {
    WindowsMaxClick(nullptr);
}

void TMainTitlebarFrame::btnRefreshClick(QObject*) {
    Publish([](::Listener& l) { l.OnTitlebarRefreshClick(); }, VPOS);
}

bool TMainTitlebarFrame::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == pnlTitleMiddle) {
            pnlTitleMiddleDblClick(nullptr);
            return true;
        }
        if (watched == pnlRight) {
            pnlRightDblClick(nullptr);
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

QPoint TMainTitlebarFrame::BelowButton(const QWidget* button) const {
    return button->mapToGlobal(QPoint(0, button->height() + 2));
}

}  // namespace Quillmead::Vostrel
