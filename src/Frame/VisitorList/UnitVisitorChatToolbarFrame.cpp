/*
 * Runs the chat toolbar above the visitor list: it turns clicks, menu picks and center messages
 * into chat actions, and keeps the buttons in step with the operator's rights and the current
 * visitor. Rights are stored as a property on the actions, while a timer enables buttons and
 * rebinds shared ones from the visitor's state. Layout first measures where the buttons would
 * stand, then hides the overflow buttons that do not fit and offers them in a popup. Clicks,
 * direct triggers and menu items meet in Execute, whose origin argument decides which visitor the
 * visitor-bound handlers act on. Actions must exist before buttons, and StartChatManageButtonTimer
 * must be called before the state rules run regularly.
 */
#include "Frame/VisitorList/UnitVisitorChatToolbarFrame.h"

#include <QAction>
#include <QLineEdit>
#include <QPainter>
#include <QResizeEvent>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <map>

#include "Common/config/AppConfig.h"
#include "Common/config/EvalueConfig.h"
#include "Common/config/GeneralConfig.h"
#include "Common/language/AppLanguage.h"
#include "Controls/UnitPopupBtnForm.h"
#include "Controls/UnitZCustomListBoxEx.h"
#include "Frame/VisitorList/ChatToolbarButton.h"
#include "Frame/VisitorList/ChatToolbarEvaluate.h"
#include "Frame/VisitorList/OperatorRightsCheck.h"
#include "agent/AgentChecks.h"
#include "agent/AgentEvents.h"
#include "agent/AgentFaces.h"
#include "agent/AgentLookup.h"
#include "agent/AgentModel.h"
#include "agent/AgentSettings.h"
#include "agent/AgentTrace.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "model/WaitForEvalue.h"
#include "runtime/Dispatch.h"
#include "runtime/Listener.h"
#include "runtime/Loger.h"
#include "runtime/MsgData.h"
#include "runtime/MsgId.h"
#include "ui/Palette.h"
#include "ui/Pictures.h"

using Quillmead::Vostrel::AgentFaces;
using Quillmead::Vostrel::Operator;
namespace OperatorType = Quillmead::Vostrel::OperatorType;
using Quillmead::Vostrel::Visitor;
using Quillmead::Vostrel::VisitorState::Code;
namespace VS = Quillmead::Vostrel::VisitorState;

namespace {

constexpr const char* kToolbarSection = "TVisitorChatToolbarFrame";

using Quillmead::Vostrel::kRightCloseOperator;
using Quillmead::Vostrel::kRightInitiate;
using Quillmead::Vostrel::kRightInsert;
using Quillmead::Vostrel::kRightIntercept;
using Quillmead::Vostrel::kRightInvite;
using Quillmead::Vostrel::kRightMonitor;

const QColor& kBarColour = Palette::Background;
const QColor& kLineColour = Palette::LinePale;

// The action's picture file: one line drawing per action, inked by the button's look.
const std::map<QString, QString>& PictureFiles() {
    // Keyed by the object names given in MakeActions. An action whose name has no entry gets an
    // empty pixmap from Picture, so both places must change together.
    static const std::map<QString, QString> files = {
        {"ActionShowVisitorList", "toolbar-filter"},
        {"ActionInviteChat", "toolbar-invite"},
        {"ActionInitiateChat", "toolbar-initiate"},
        {"ActionRespondTransfer", "toolbar-respond-transfer"},
        {"ActionTransferChat", "toolbar-transfer"},
        {"ActionAskForSynergy", "toolbar-synergy"},
        {"ActionExitSynergyChat", "toolbar-exit-synergy"},
        {"ActionMonitorOperator", "toolbar-monitor"},
        {"ActionUnMonitorOperator", "toolbar-unmonitor"},
        {"ActionInsertChat", "toolbar-insert"},
        {"ActionExitInsert", "toolbar-exit-insert"},
        {"ActionInterceptChat", "toolbar-intercept"},
        {"ActionCloseOperator", "toolbar-close-operator"},
        {"ActionCloseChat", "toolbar-end-chat"},
        {"ActionAcceptChat", "toolbar-accept-chat"},
        {"ActionEvaluateChat", "toolbar-evaluate"},
        {"ActionUnCreatedWorkOrder", "toolbar-work-order"},
    };
    return files;
}

bool English() {
    return AppLanguage::GetInstance()->GetLanguage() == "en";
}

AgentFaces ToolbarAgent() {
    return Quillmead::Vostrel::CurrentAgentFaces();
}

// Fetches the agent anew on each call, so a right granted or withdrawn while the frame lives
// counts from the next check on.
bool HasRight(std::size_t flag) {
    return Quillmead::Vostrel::AdminOrHoldsRight(ToolbarAgent(), flag);
}

// The message's data as T; null, and the line logged, when it is of another kind.
template <typename T>
std::shared_ptr<T> Payload(const std::shared_ptr<CData>& data, const char* error) {
    auto p = std::dynamic_pointer_cast<T>(data);
    if (!p) LOG_ERROR("TVisitorChatToolbarFrame::Notify", error);
    return p;
}

}  // namespace

// ---------------------------------------------------------------- construction

TVisitorChatToolbarFrame::TVisitorChatToolbarFrame(QWidget* owner)
    : QWidget(owner), Evaluate(std::make_unique<EvaluateWindows>()) {
    setObjectName(QStringLiteral("TVisitorChatToolbarFrame"));
    // Qt holds back the resize event of a widget that is not yet shown, so resizeEvent does not
    // run here, where the panels it lays out do not exist yet.
    resize(1200, 55);
    Scale = AppLanguage::GetInstance()->GetSystemScale();
    if (Scale <= 0) Scale = 1.0;

    pnlToolBar = new QWidget(this);
    pnlToolBar->setObjectName(QStringLiteral("pnlToolBar"));
    panelSearch = new QWidget(this);
    panelSearch->setObjectName(QStringLiteral("panelSearch"));

    // The order matters: BuildButtons binds the action pointers that MakeActions fills in, and the
    // final LayoutBar reads the buttons and the search panel's width.
    MakeActions();
    BuildButtons();
    BuildSearchBox();

    Timer_ChatManageButtonEnabled = new QTimer(this);
    Timer_ChatManageButtonEnabled->setObjectName(QStringLiteral("Timer_ChatManageButtonEnabled"));
    // Only a default period; the timer is not started here. StartChatManageButtonTimer passes its
    // own period, which replaces this one.
    Timer_ChatManageButtonEnabled->setInterval(500);
    connect(Timer_ChatManageButtonEnabled, &QTimer::timeout, this, [this] { UpdateChatManageButtons(); });

    PopupBtnForm = new TPopupBtnForm(this);
    // Until UpdateChatManageUI has read the real rights, every action counts as allowed. A missing
    // property would read as false, and LayoutBar and ApplyVisibility would then drop the button.
    for (QAction* a : actions()) SetActionRightsVisible(a, true);

    // Registered only after buttons, overflow list and timers exist, because the handlers reached
    // from Notify use them without checking. An id added here also needs its case in Notify, or it
    // falls to the default and does nothing.
    for (int id : {MSG_ON_CONTROL_MAINFORM_FUCTION_BY_TYPE, MSG_ON_SEARCH_EDIT_KILL_FOCUS,
                   MSG_ON_WAIT_FOR_EVALUE_COMING, MSG_ON_WAIT_FOR_EVALUE_CHANGE, MSG_EVALUATE_INFO,
                   MSG_ID_178, MSG_ON_CREATED_WORKORDER, MSG_ON_ORDER_NOTICE, MSG_ON_HANDLE_WORKSHEET})
        CMsgCenter::GetInstance()->RegMsg(id, this);
    LayoutBar();
}

// Creates one action per command, including the alternates that share a button with another, such
// as ActionAcceptChat with ActionCloseChat. A new action also needs a picture entry and a branch
// in Execute.
void TVisitorChatToolbarFrame::MakeActions() {
    ActionAcceptChat = MakeAction("ActionAcceptChat", 10000, "接受对话");
    ActionAskForSynergy = MakeAction("ActionAskForSynergy", 10001, "请求协同");
    ActionCloseChat = MakeAction("ActionCloseChat", 10003, "结束对话");
    ActionCloseOperator = MakeAction("ActionCloseOperator", 10004, "关闭客服");
    ActionExitInsert = MakeAction("ActionExitInsert", 10010, "退出插入");
    ActionExitSynergyChat = MakeAction("ActionExitSynergyChat", 10011, "退出协同");
    ActionInitiateChat = MakeAction("ActionInitiateChat", 10013, "主动对话");
    ActionInsertChat = MakeAction("ActionInsertChat", 10014, "插入对话");
    ActionInterceptChat = MakeAction("ActionInterceptChat", 10015, "拦截对话");
    ActionInviteChat = MakeAction("ActionInviteChat", 10016, "邀请访客");
    ActionMonitorOperator = MakeAction("ActionMonitorOperator", 10017, "监控客服");
    ActionRespondTransfer = MakeAction("ActionRespondTransfer", 10018, "响应传送");
    ActionShowVisitorList = MakeAction("ActionShowVisitorList", 10019, "筛选访客");
    ActionTransferChat = MakeAction("ActionTransferChat", 10020, "传送对话");
    ActionUnMonitorOperator = MakeAction("ActionUnMonitorOperator", 10021, "取消监控");
    ActionEvaluateChat = MakeAction("ActionEvaluateChat", 10022, "对话评估");
    ActionUnCreatedWorkOrder = MakeAction("ActionUnCreatedWorkOrder", 10025, "等待提单");
    InitLanguage();
}

// Builds the buttons in their order on the bar: m_buttons is filled from left to right, and
// LayoutBar places them in that sequence.
void TVisitorChatToolbarFrame::BuildButtons() {
    const auto makeButton = [this](const char* name, QAction* action) {
        auto* b = new TChatToolbarButton(pnlToolBar, QString::fromLatin1(name));
        b->Scale = Scale;
        b->PictureFor = [this](const QString& picture) { return Picture(picture, Scale); };
        // The click runs what PressedAction() returns at that moment instead of the action given
        // here, because the state rules rebind several buttons while the bar is in use.
        connect(b, &QAbstractButton::clicked, this,
                [this, b] { Execute(b->PressedAction(), ToolbarActionOrigin::Button); });
        BindButtonToAction(b, action);
        m_buttons.push_back(b);
        return b;
    };
    btnConfigVisitorList = makeButton("btnConfigVisitorList", ActionShowVisitorList);
    btnConfigVisitorList->MarginLeft = 8;
    btnInviteChat = makeButton("btnInviteChat", ActionInviteChat);
    btnInitiateChat = makeButton("btnInitiateChat", ActionInitiateChat);
    btnResponseTransfer = makeButton("btnResponseTransfer", ActionRespondTransfer);
    btnCoordination = makeButton("btnCoordination", ActionAskForSynergy);
    btnMonitor = makeButton("btnMonitor", ActionMonitorOperator);
    btnInsertChat = makeButton("btnInsertChat", ActionInsertChat);
    btnInterceptChat = makeButton("btnInterceptChat", ActionInterceptChat);
    btnCloseOperator = makeButton("btnCloseOperator", ActionCloseOperator);
    btnEndChat = makeButton("btnEndChat", ActionCloseChat);
    btnEvaluateChat = makeButton("btnEvaluateChat", ActionEvaluateChat);
    btnWorkOrderForChat = makeButton("btnWorkOrderForChat", ActionUnCreatedWorkOrder);

    // Listed from the right end of the bar to the left, the reverse of m_buttons. RelayoutButtons
    // relies on this: the first entry that is wanted is taken as the rightmost button and decides
    // whether the bar overflows. The fourth field is the other action the same button can carry,
    // so that both get the same visibility.
    OverflowButtons = {{btnWorkOrderForChat, true, ActionUnCreatedWorkOrder, nullptr},
                       {btnEvaluateChat, true, ActionEvaluateChat, nullptr},
                       {btnEndChat, true, ActionCloseChat, ActionAcceptChat},
                       {btnCloseOperator, true, ActionCloseOperator, nullptr},
                       {btnInterceptChat, true, ActionInterceptChat, nullptr},
                       {btnInsertChat, true, ActionInsertChat, ActionExitInsert}};

    // Kept out of m_buttons and bound to no action, so LayoutBar and ApplyVisibility pass over it.
    // RelayoutButtons alone shows, hides and places it.
    BtnPopupMenu = new TChatToolbarButton(pnlToolBar, QStringLiteral("BtnPopupMenu"));
    BtnPopupMenu->DotsOnly = true;
    BtnPopupMenu->Scale = Scale;
    BtnPopupMenu->resize(35, 35);
    BtnPopupMenu->hide();
    connect(BtnPopupMenu, &QAbstractButton::clicked, this, [this] { BtnPopupMenuClick(); });

    // English captions need more width. The coordination and monitor buttons get their English
    // widths later, in UpdateTransferButtons and UpdateOperatorButtons.
    if (English()) {
        for (TChatToolbarButton* b : {btnEndChat, btnCloseOperator, btnInterceptChat}) b->resize(95, 35);
        for (TChatToolbarButton* b : {btnEvaluateChat, btnWorkOrderForChat}) b->resize(120, 35);
    }
}

void TVisitorChatToolbarFrame::BuildSearchBox() {
    // Search box (its behaviour is in the search unit).
    edtSearch = new QLineEdit(panelSearch);
    edtSearch->setObjectName(QStringLiteral("edtSearch"));
    edtSearch->setFrame(false);
    edtSearch->setContextMenuPolicy(Qt::NoContextMenu);
    edtSearch->installEventFilter(this);
    edtSearch->hide();
    btnSearch = new QToolButton(panelSearch);
    btnSearch->setObjectName(QStringLiteral("btnSearch"));
    btnSearch->setFocusPolicy(Qt::NoFocus);
    btnSearch->setAutoRaise(true);
    btnSearch->setIconSize(QSize(14, 14));
    connect(edtSearch, &QLineEdit::textChanged, this, [this] { edtSearchChange(); });
    connect(btnSearch, &QToolButton::clicked, this, [this] { btnSearchClick(); });
    SetSearchLooks(true);
    Timer_SearchVisitor = new QTimer(this);
    // Single shot, so one start leads to one PublishSearch at most, two seconds later; starting it
    // again before that begins the two seconds anew.
    Timer_SearchVisitor->setInterval(2000);
    Timer_SearchVisitor->setSingleShot(true);
    connect(Timer_SearchVisitor, &QTimer::timeout, this, [this] { PublishSearch(); });
    SetSearchPanelWidth("MIN");
}

TVisitorChatToolbarFrame::~TVisitorChatToolbarFrame() {
    // Comes first, so that the center holds no registration of this frame while its members are
    // being taken down.
    CMsgCenter::GetInstance()->UnRegAll(this);
    Timer_SearchVisitor->stop();
    Timer_ChatManageButtonEnabled->stop();
    // The filing replies reach this frame no more.
    m_evaluateDone.Reset();
    Evaluate.reset();
    OverflowButtons.clear();
}

// The language key and the default text are kept as properties so that InitLanguage can work out
// the hint again later without a table of its own.
QAction* TVisitorChatToolbarFrame::MakeAction(const char* name, int key, const char* text) {
    auto* a = new QAction(this);
    a->setObjectName(QString::fromLatin1(name));
    a->setProperty("hintKey", key);
    a->setProperty("hintDefault", QString::fromUtf8(text));
    SetActionHint(a, ToolbarText(key, text));
    // Puts the action into actions(), the list that InitLanguage, ApplyVisibility and
    // MenuItemAction go by. An action left out would keep its old text and visibility and could
    // get no menu item.
    addAction(a);
    // A direct trigger (the main window, the "..." popup) acts on the current visitor.
    connect(a, &QAction::triggered, this, [this, a] {
        if (!m_inExecute) Execute(a, ToolbarActionOrigin::Direct);
    });
    return a;
}

void TVisitorChatToolbarFrame::Raise(const std::function<void(::Listener&)>& poster, const char* where) {
    RaiseOnAgentListener(poster, where, "TVisitorChatToolbarFrame");
}

// The hint is what a button draws. The text carries it too: the "..." popup and the visitor list's
// menu items draw an action's text, which left empty would show blank entries.
void TVisitorChatToolbarFrame::SetActionHint(QAction* action, const QString& hint) {
    action->setToolTip(hint);
    action->setText(hint);
}

QString TVisitorChatToolbarFrame::ToolbarText(int key, const char* def) const {
    return QString::fromStdString(AppLanguage::GetInstance()->GetText(kToolbarSection, key, def));
}

// Can be run again after a language change, since it starts from the stored key and default and
// not from the text now shown. It changes texts only, not button widths.
void TVisitorChatToolbarFrame::InitLanguage() {
    for (QAction* a : actions())
        SetActionHint(
            a, ToolbarText(a->property("hintKey").toInt(), a->property("hintDefault").toString().toUtf8()));
    SearchPrompt = ToolbarText(10024, "搜索访客队列");
}

// Splits a look suffix off the name to choose the ink, then looks up the drawing. For example
// "ActionCloseChatDisable" loses its last 7 letters and gives "toolbar-end-chat" in grey, while
// "ActionInviteChatHot" gives an empty pixmap. A name without a suffix is drawn in the normal ink.
QPixmap TVisitorChatToolbarFrame::Picture(const QString& name, double) const {
    QString base = name;
    QColor ink = Palette::Ink;
    if (base.endsWith(QLatin1String("Disable"))) {
        base.chop(7);
        ink = Palette::GreyCool;
    } else if (base.endsWith(QLatin1String("Hot"))) {
        base.chop(3);
        // Only the three closing actions have a "Hot" look.
        if (base != QLatin1String("ActionCloseChat") && base != QLatin1String("ActionEvaluateChat") &&
            base != QLatin1String("ActionUnCreatedWorkOrder"))
            return {};
        ink = Palette::Warning;
    }
    const auto it = PictureFiles().find(base);
    if (it == PictureFiles().end()) return {};
    return Pictures::Pixmap(it->second, QSize(16, 16), this, ink);
}

void TVisitorChatToolbarFrame::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), kBarColour);
    // The bottom pixel row stays free for this line because LayoutBar makes both panels one pixel
    // lower than the frame.
    p.fillRect(QRect(0, height() - 1, width(), 1), kLineColour);
}

void TVisitorChatToolbarFrame::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    RelayoutButtons(false);
}

// ---------------------------------------------------------------- actions and buttons

void TVisitorChatToolbarFrame::BindButtonToAction(TChatToolbarButton* button, QAction* action) {
    if (!button || !action) return;
    const bool changed = button->Action() != action;
    button->Bind(action);
    // Visibility is copied only when the action really changes. A repeated bind of the same action
    // leaves it to ApplyVisibility.
    if (changed) button->setVisible(action->isVisible());
    // Passes the button's own state back, so nothing is switched on or off here; what it does is
    // clear a red caption left on a disabled button.
    if (action->isVisible()) SetButtonEnabled(button, button->isEnabled());
}

// The state rules run every half second: a button is drawn again only when what it shows
// changes (a change of the enabled state repaints it by itself).
void TVisitorChatToolbarFrame::SetButtonEnabled(TChatToolbarButton* button, bool enabled) {
    if (!button) return;
    const bool wasRed = button->RedCaption;
    // A disabled button must not keep its red caption. Enabling does not bring the red back;
    // whoever wants it has to set it again.
    if (!enabled) button->RedCaption = false;
    if (button->isEnabled() != enabled)
        button->setEnabled(enabled);
    else if (button->RedCaption != wasRed)
        button->update();
}

// Records only what the rights say. Nothing changes on screen until ApplyVisibility combines it
// with the fit, so callers end with RelayoutButtons or ApplyVisibility.
void TVisitorChatToolbarFrame::SetActionRightsVisible(QAction* action, bool visible) {
    if (action) action->setProperty("rightsVisible", visible);
}

// An action shows when the operator's rights allow it and, for the buttons that can move into
// the "..." popup, while its button fits the bar and is wanted there.
void TVisitorChatToolbarFrame::ApplyVisibility() {
    // Holds only actions of buttons still in OverflowButtons. For the others the rights alone
    // decide, which is why the left part of the bar does not give way when space runs short.
    std::map<QAction*, bool> fit;
    for (const ToolbarButtonItem& item : OverflowButtons) {
        // An unset "fitHidden" reads as false, so before the first RelayoutButtons every button
        // counts as fitting. The fit is used here as last measured and not worked out again.
        const bool inBar = item.Shown && !item.Button->property("fitHidden").toBool();
        for (QAction* a : {item.Action, item.AltAction})
            if (a) fit[a] = inBar;
    }
    for (QAction* a : actions()) {
        bool visible = a->property("rightsVisible").toBool();
        const auto it = fit.find(a);
        if (it != fit.end()) visible = visible && it->second;
        a->setVisible(visible);
    }
    // Buttons follow the action they carry at this moment, so this has to come after the loop that
    // sets the actions' visibility.
    for (TChatToolbarButton* b : m_buttons)
        if (b->Action()) b->setVisible(b->Action()->isVisible());
    LayoutBar();
}

// The single way into the handlers, for button, menu item and direct trigger alike. An action
// without a branch below is traced and then ignored.
void TVisitorChatToolbarFrame::Execute(QAction* action, ToolbarActionOrigin origin) {
    if (!action) return;
    // The triggered signal runs while the handler below runs; it must not run it twice.
    m_inExecute = true;
    // Clears the flag on every way out, an exception included. If it stayed set, the lambda in
    // MakeAction would ignore all later direct triggers.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_inExecute};
    const QString name = action->objectName();
    // Kept in a local declared before the trace, so the text behind c_str() outlives the trace
    // object.
    const std::string category = "TVisitorChatToolbarFrame::" + name.toStdString() + "Execute";
    Quillmead::Vostrel::AgentTrace trace(category.c_str(), __LINE__);
    if (action == ActionAcceptChat)
        ActionAcceptChatExecute(origin);
    else if (action == ActionCloseChat)
        ActionCloseChatExecute(origin);
    else if (action == ActionTransferChat)
        ActionTransferChatExecute(origin);
    else if (action == ActionRespondTransfer)
        ActionRespondTransferExecute(origin);
    else if (action == ActionAskForSynergy)
        ActionAskForSynergyExecute(origin);
    else if (action == ActionExitSynergyChat)
        ActionExitSynergyChatExecute(origin);
    else if (action == ActionMonitorOperator)
        ActionMonitorOperatorExecute(origin);
    else if (action == ActionUnMonitorOperator)
        ActionUnMonitorOperatorExecute(origin);
    else if (action == ActionInsertChat)
        ActionInsertChatExecute(origin);
    else if (action == ActionExitInsert)
        ActionExitInsertExecute(origin);
    else if (action == ActionInterceptChat)
        ActionInterceptChatExecute(origin);
    else if (action == ActionCloseOperator)
        ActionCloseOperatorExecute(origin);
    else if (action == ActionInviteChat)
        ActionInviteChatExecute(origin);
    else if (action == ActionInitiateChat)
        ActionInitiateChatExecute(origin);
    else if (action == ActionShowVisitorList)
        ActionShowVisitorListExecute();
    else if (action == ActionEvaluateChat)
        ActionEvaluateChatExecute();
    else if (action == ActionUnCreatedWorkOrder)
        ActionUnCreatedWorkOrderExecute();
}

QAction* TVisitorChatToolbarFrame::MenuItemAction(QAction* action) {
    if (!action || !actions().contains(action)) return nullptr;
    for (const auto& [a, item] : m_menuItems)
        if (a == action) return item;
    // Owned by the frame but not passed to addAction, so the loops over actions() leave it alone
    // and its look comes from the mirror below only.
    auto* item = new QAction(this);
    item->setObjectName(action->objectName() + QStringLiteral("MenuItem"));
    const auto mirror = [action, item] {
        item->setText(action->text());
        item->setToolTip(action->toolTip());
        item->setEnabled(action->isEnabled());
        item->setVisible(action->isVisible());
    };
    mirror();
    // With the item as context, Qt drops the connection when the item is destroyed, so the lambda
    // cannot write to a dead item.
    connect(action, &QAction::changed, item, mirror);
    connect(item, &QAction::triggered, this,
            [this, action] { Execute(action, ToolbarActionOrigin::MenuItem); });
    m_menuItems.emplace_back(action, item);
    return item;
}

void TVisitorChatToolbarFrame::SetMenuVisitor(const Visitor* visitor) {
    // Keeps the id and not the pointer: the visitor is looked up again when the item is picked, so
    // no pointer is held while the menu is open. Null clears the id, and menu picks then find no
    // visitor.
    MenuVisitorId = visitor ? visitor->id : std::string();
}

// Button and direct origins both mean the current visitor; only a menu item uses the stored id.
// The result can be null, for instance without an agent or a menu visitor, so handlers have to
// check it.
Visitor* TVisitorChatToolbarFrame::GetActionVisitor(ToolbarActionOrigin origin) const {
    const AgentFaces agent = ToolbarAgent();
    if (!agent) return nullptr;
    if (origin == ToolbarActionOrigin::MenuItem)
        return MenuVisitorId.empty() ? nullptr : agent.lookup->GetVisitorByID(MenuVisitorId);
    return agent.lookup->GetCurVisitor();
}

// ---------------------------------------------------------------- visibility by rights

void TVisitorChatToolbarFrame::UpdateChatManageUI() {
    const AgentFaces agent = ToolbarAgent();
    if (!agent) return;
    // Two actions that share a button get the same right. Otherwise the button could vanish or
    // appear merely because the state rules rebound it.
    const auto pair = [this](QAction* first, QAction* second, bool visible) {
        SetActionRightsVisible(first, visible);
        if (second) SetActionRightsVisible(second, visible);
    };
    pair(ActionInviteChat, nullptr, HasRight(kRightInvite));
    pair(ActionInitiateChat, nullptr, HasRight(kRightInitiate));
    const bool online = agent.checks->CanReceiveOnline();
    SetActionRightsVisible(ActionTransferChat, online);
    SetActionRightsVisible(ActionRespondTransfer, online);
    SetActionRightsVisible(ActionCloseChat, online);
    pair(ActionAskForSynergy, ActionExitSynergyChat, true);
    pair(ActionMonitorOperator, ActionUnMonitorOperator, HasRight(kRightMonitor));
    // Hiding the action is not enough: BtnPopupMenuClick offers every listed button that is wanted
    // but hidden, so an entry left in the list would put a forbidden action into the popup.
    if (!HasRight(kRightInsert)) RemoveOverflowButton(btnInsertChat);
    pair(ActionInsertChat, ActionExitInsert, HasRight(kRightInsert));
    if (!HasRight(kRightIntercept)) RemoveOverflowButton(btnInterceptChat);
    pair(ActionInterceptChat, nullptr, HasRight(kRightIntercept));
    if (!HasRight(kRightCloseOperator)) RemoveOverflowButton(btnCloseOperator);
    pair(ActionCloseOperator, nullptr, HasRight(kRightCloseOperator));
    // Marked as not shown instead of removed, so that MSG_ID_178 can still bring the button back.
    if (AppConfig::GetEvalueConfig()->GetIsCloseEvalueWnd()) ShowOverflowButton(btnEvaluateChat, false);
    if (!agent.settings->CanUseWorkOrderForChat()) {
        RemoveOverflowButton(btnWorkOrderForChat);
        SetActionRightsVisible(ActionUnCreatedWorkOrder, false);
    }
    RelayoutButtons(false);
}

// Applies the wish with the last measured fit. A caller that changes which buttons take up room
// should follow with RelayoutButtons, as the MSG_ID_178 case does. A button already removed from
// the list is ignored.
void TVisitorChatToolbarFrame::ShowOverflowButton(TChatToolbarButton* button, bool shown) {
    for (ToolbarButtonItem& item : OverflowButtons)
        if (item.Button == button) {
            item.Shown = shown;
            ApplyVisibility();
            return;
        }
}

void TVisitorChatToolbarFrame::RemoveOverflowButton(TChatToolbarButton* button) {
    // The end-chat entry stays: accepting and ending are always offered.
    if (button == btnEndChat) return;
    std::erase_if(OverflowButtons, [button](const ToolbarButtonItem& item) { return item.Button == button; });
}

// ---------------------------------------------------------------- enabled state by the visitor

void TVisitorChatToolbarFrame::DisableChatManageButtons() {
    for (TChatToolbarButton* b : {btnInviteChat, btnInitiateChat, btnResponseTransfer, btnCoordination,
                                  btnMonitor, btnInsertChat, btnInterceptChat, btnCloseOperator, btnEndChat})
        SetButtonEnabled(b, false);
    const AgentFaces agent = ToolbarAgent();
    SetButtonEnabled(btnEvaluateChat,
                     agent && agent.model->WaitForEvalueList && agent.model->WaitForEvalueList->Count() > 0);
    SetButtonEnabled(btnWorkOrderForChat, agent && !agent.model->WaitForWorkOrderList.empty());
}

// The round run on each timer tick. It works from the visitor's state as it is now and remembers
// nothing between rounds, so a missed change is made good by the next one.
void TVisitorChatToolbarFrame::UpdateChatManageButtons() {
    const AgentFaces agent = ToolbarAgent();
    Visitor* v = agent ? agent.lookup->GetCurVisitor() : nullptr;
    if (!v) {
        DisableChatManageButtons();
        return;
    }
    const int s = v->state;
    SetButtonEnabled(btnInviteChat, s == VS::Browsing || s == VS::Invited);
    SetButtonEnabled(btnInitiateChat, (s == VS::Browsing || s == VS::Invited) && !v->IsBcpChat());
    UpdateTransferButtons(*v);
    UpdateOperatorButtons(*v, agent);

    // One button serves both ends of a chat: a waiting visitor can be accepted, and in other
    // states it offers closing, enabled only while the operator is in the chat. A visitor who is
    // just browsing thus shows a disabled close button.
    if (s == VS::Waiting) {
        RebindButton(btnEndChat, ActionAcceptChat);
        SetButtonEnabled(btnEndChat, true);
    } else {
        RebindButton(btnEndChat, ActionCloseChat);
        SetButtonEnabled(btnEndChat,
                         s == VS::Chatting || s == VS::TransferPending || s == VS::ChattingShared);
    }

    OnWaitForEvalueChangeImpl();
    HandleWaitForWorkOrderChanged("", "", true);
}

// Skips the bind when the action is already in place, because this is called on every tick and
// BindButtonToAction would call Bind each time.
void TVisitorChatToolbarFrame::RebindButton(TChatToolbarButton* b, QAction* a) {
    if (b->Action() != a) BindButtonToAction(b, a);
}

// Sets the two shared buttons for transfer and synergy. For example Chatting gives an enabled
// transfer button, TransferOffered an enabled respond button, and Browsing a disabled respond
// button.
void TVisitorChatToolbarFrame::UpdateTransferButtons(const Visitor& v) {
    const int s = v.state;
    const bool english = English();
    if (s == VS::Chatting || s == VS::TransferPending || s == VS::ChattingShared) {
        RebindButton(btnResponseTransfer, ActionTransferChat);
        SetButtonEnabled(btnResponseTransfer, true);
    } else {
        RebindButton(btnResponseTransfer, ActionRespondTransfer);
        SetButtonEnabled(btnResponseTransfer, s == VS::TransferOffered);
    }

    // TakingPart covers both ways of joining a chat. The flag joinedBySynergy selects the exit
    // offered here, and joinedByInsert the one in UpdateOperatorButtons.
    if (s == VS::TakingPart && v.joinedBySynergy) {
        RebindButton(btnCoordination, ActionExitSynergyChat);
        SetButtonEnabled(btnCoordination, true);
    } else {
        RebindButton(btnCoordination, ActionAskForSynergy);
        SetButtonEnabled(btnCoordination, s == VS::Chatting || s == VS::ChattingShared);
    }
    // The width test makes this happen once. Without it, each tick would lay out the whole bar
    // again.
    if (english && btnCoordination->width() != 120) {
        btnCoordination->resize(120, btnCoordination->height());
        RelayoutButtons(false);
    }
}

void TVisitorChatToolbarFrame::UpdateOperatorButtons(const Visitor& v, const AgentFaces& agent) {
    const int s = v.state;
    const Operator* me = agent.lookup->GetLoginOperator();
    // Null when the visitor has no current chat. Monitoring and closing an operator are then
    // disabled by the checks below.
    const Operator* serving = v.currentChat ? v.currentChat->GetOperator() : nullptr;
    const bool english = English();
    if (s == VS::Monitored) {
        RebindButton(btnMonitor, ActionUnMonitorOperator);
        SetButtonEnabled(btnMonitor, true);
    } else {
        RebindButton(btnMonitor, ActionMonitorOperator);
        SetButtonEnabled(btnMonitor, (s == VS::ChattingWithOther || s == VS::OthersShared) && serving &&
                                         serving->type != OperatorType::Administrator &&
                                         HasRight(kRightMonitor));
    }
    if (english && btnMonitor->width() != 139) {
        btnMonitor->resize(139, btnMonitor->height());
        RelayoutButtons(false);
    }

    if (s == VS::TakingPart && v.joinedByInsert) {
        RebindButton(btnInsertChat, ActionExitInsert);
        SetButtonEnabled(btnInsertChat, true);
    } else {
        RebindButton(btnInsertChat, ActionInsertChat);
        // The operator's type is taken from the lookup by id and not from the chat's own object.
        // If the lookup finds nobody, the operator does not count as virtual and inserting stays
        // possible.
        const Operator* servingById = serving ? agent.lookup->GetOperatorByID(serving->id) : nullptr;
        const bool virtualServing = servingById && servingById->type == OperatorType::Virtual;
        SetButtonEnabled(
            btnInsertChat,
            (s == VS::ChattingWithOther || s == VS::Monitored || s == VS::OthersShared) && !virtualServing);
    }

    SetButtonEnabled(btnInterceptChat,
                     s == VS::ChattingWithOther || s == VS::Monitored || s == VS::OthersShared);
    // Goes by the serving operator alone, not by the visitor's state: administrators, virtual
    // operators and the logged-in operator cannot be closed from here.
    SetButtonEnabled(btnCloseOperator, serving && serving->type != OperatorType::Administrator &&
                                           serving->type != OperatorType::Virtual && me &&
                                           serving->id != me->id);
}

// ---------------------------------------------------------------- layout

void TVisitorChatToolbarFrame::LayoutBar() {
    const int searchWidth = panelSearch->width();
    pnlToolBar->setGeometry(0, 0, std::max(0, width() - searchWidth), std::max(0, height() - 1));
    panelSearch->setGeometry(width() - searchWidth, 0, searchWidth, std::max(0, height() - 1));
    const bool compact = property("compact").toBool();
    int top = compact ? 0 : 10;
    // Aligned left: every button the operator's rights offer takes its place, so that the ones
    // that do not fit are known by where they would stand. The compact bar (two buttons high)
    // goes on in a second row instead.
    const int room = width() - searchWidth;
    int x = 0;
    for (TChatToolbarButton* b : m_buttons) {
        QAction* a = b->Action();
        // Tests rights and the Shown flag but deliberately not "fitHidden". A button moved to the
        // popup still needs its measured place, or it could not be found to fit again when the bar
        // widens.
        const bool wanted =
            a && a->property("rightsVisible").toBool() &&
            std::none_of(OverflowButtons.begin(), OverflowButtons.end(),
                         [b](const ToolbarButtonItem& i) { return i.Button == b && !i.Shown; });
        if (!wanted) continue;
        int left = x + b->MarginLeft;
        // Wraps once at most, since top is 0 only in the first row, and not before a first button,
        // since x is then 0. With a room of 300, x at 290, a left margin of 2 and a width of 95,
        // the edge would be 387, so the button starts the second row.
        if (compact && x > 0 && left + b->width() > room && top == 0 && height() >= 2 * b->height()) {
            top = b->height() + kCompactRowGap;  // the bar keeps its bottom line
            left = b->MarginLeft;
        }
        b->move(left, top);
        b->setProperty("naturalRight", left + b->width());
        x = left + b->width() + b->MarginRight;
    }
    const int edtHeight = std::max(16, panelSearch->height() - 28);
    // Leaves 16 pixels for the icon and 16 to its right. With a panel 200 wide the icon starts at
    // 168, and the edit field runs from 3 to 165, a gap of 3.
    const int btnLeft = panelSearch->width() - 16 - 16;
    btnSearch->setGeometry(btnLeft, (panelSearch->height() - 16) / 2, 16, 16);
    edtSearch->setGeometry(3, 14, std::max(0, btnLeft - 6), edtHeight);
}

// Decides which overflow buttons stay on the bar. Measuring comes first, because the decision
// rests on the "naturalRight" values LayoutBar writes; with hidePopup the "..." button stays away
// and takes no room.
void TVisitorChatToolbarFrame::RelayoutButtons(bool hidePopup) {
    LayoutBar();
    int available = width() - panelSearch->width();
    const ToolbarButtonItem* first = nullptr;
    for (const ToolbarButtonItem& item : OverflowButtons)
        if (item.Button && item.Shown && item.Action && item.Action->property("rightsVisible").toBool()) {
            first = &item;
            break;
        }
    const bool needed = first && first->Button->property("naturalRight").toInt() > available;
    if (!hidePopup && needed) {
        BtnPopupMenu->show();
        // The "..." button needs room too, so the limit shrinks before the buttons are tested.
        // With 1000 available, a last button ending at 1040 and a "..." button 35 wide, the limit
        // is 965: a button ending at 964 stays, one ending at 965 goes to the popup.
        available -= BtnPopupMenu->width();
    } else {
        BtnPopupMenu->hide();
    }
    for (ToolbarButtonItem& item : OverflowButtons) {
        if (!item.Button || !item.Shown) continue;
        item.Button->setProperty("fitHidden", !(item.Button->property("naturalRight").toInt() < available));
    }
    // This lays out once more, but hidden buttons keep their measured places, so hiding some does
    // not shift the others and no further round is needed.
    ApplyVisibility();
    // The rightmost overflow button still on the bar; "..." goes 3 pixels to its right. If none is
    // left, the monitor button, the last one before the overflow group, takes its place.
    TChatToolbarButton* anchor = nullptr;
    for (const ToolbarButtonItem& item : OverflowButtons)
        if (item.Button && item.Shown && !item.Button->isHidden()) {
            anchor = item.Button;
            break;
        }
    if (!anchor) anchor = btnMonitor;
    // Asks whether the button would show if the frame did. Plain isVisible() is false while the
    // frame itself is hidden, and the button would then miss its place.
    if (BtnPopupMenu->isVisibleTo(this))
        BtnPopupMenu->setGeometry(anchor->x() + anchor->width() + 3, anchor->y(), BtnPopupMenu->width(),
                                  anchor->height());
}

// Switches to the low two-row bar by setting the property LayoutBar reads. Only margins and
// heights change; the widths stay, including those set for English captions.
void TVisitorChatToolbarFrame::CompactLayout() {
    setProperty("compact", true);
    for (TChatToolbarButton* b : m_buttons) {
        b->MarginLeft = 2;
        b->MarginRight = 0;
        b->resize(b->width(), kCompactButtonHeight);
    }
    BtnPopupMenu->resize(BtnPopupMenu->width(), kCompactButtonHeight);
    RelayoutButtons(false);
}

void TVisitorChatToolbarFrame::BtnPopupMenuClick() {
    // Opens below the button with a gap that grows with the system scale. At a height of 35 and a
    // scale of 1.25 the offset is 35 + 27.5 = 62.5, which rounds to 63.
    const QPoint at = BtnPopupMenu->mapToGlobal(
        QPoint(0, static_cast<int>(std::lround(BtnPopupMenu->height() + 22 * Scale))));
    PopupBtnForm->SetCloseChatAction(ActionCloseChat);
    PopupBtnForm->SetEvaluateChatAction(ActionEvaluateChat);
    PopupBtnForm->SetWorkOrderAction(ActionUnCreatedWorkOrder);
    // The list is a member because the popup receives its address, and a local would be gone once
    // this handler returns. The flag marks buttons that are wanted but now hidden from the bar.
    m_popupEntries.clear();
    for (const ToolbarButtonItem& item : OverflowButtons)
        m_popupEntries.push_back({item.Button, item.Shown && item.Button && item.Button->isHidden()});
    PopupBtnForm->SetActions(&m_popupEntries);
    PopupBtnForm->ShowAt(at.x(), at.y());
}

// ---------------------------------------------------------------- timers and events

void TVisitorChatToolbarFrame::StartChatManageButtonTimer() {
    // The first round at once: the buttons never show the states they were built with.
    UpdateChatManageButtons();
    // The configured period is held between 10 and 500 ms: 5 becomes 10, and 2000 becomes 500. It
    // is read at each start, so a changed setting takes effect at the next one.
    Timer_ChatManageButtonEnabled->start(
        std::clamp(AppConfig::GetGeneralConfig()->ChatButtonsPeriodMs, 10, 500));
}

void TVisitorChatToolbarFrame::StopTimers() {
    // A search still waiting for its two seconds is dropped, not published.
    Timer_SearchVisitor->stop();
    Timer_ChatManageButtonEnabled->stop();
}

// Takes the messages registered in the constructor. Where a case needs data, Payload checks its
// type first, so a message with the wrong kind is logged and skipped.
void TVisitorChatToolbarFrame::Notify(const std::shared_ptr<CData>& data) {
    if (!data) return;
    switch (data->GetMsgId()) {
        case MSG_EVALUATE_INFO:
            if (auto p = Payload<CEvaluateInfo>(data, "MSG_EVALUATE_INFO ptrData == NULL"))
                HandleEvaluateInfo(p->m_strVisitorId, p->m_strMsgId);
            break;
        case MSG_ON_WAIT_FOR_EVALUE_COMING:
            if (auto p = Payload<COnWaitForEvalueComing>(data, "MSG_ON_WAIT_FOR_EVALUE_COMING ptr == NULL"))
                OnWaitForEvalueComingImpl(p->m_pEntry, p->m_bShow);
            break;
        case MSG_ON_CONTROL_MAINFORM_FUCTION_BY_TYPE:
            UpdateChatManageUI();
            break;
        case MSG_ON_WAIT_FOR_EVALUE_CHANGE:
            OnWaitForEvalueChangeImpl();
            break;
        case MSG_ON_SEARCH_EDIT_KILL_FOCUS:
            SearchEditKillFocus();
            break;
        case MSG_ID_178:
            if (auto p = Payload<CNormalBoolData>(data, "MSG_ID_178 ptrData == NULL")) {
                // The flag means hide, hence the negation: true takes the evaluation button off
                // the bar, false brings it back. The new layout is needed because the remaining
                // buttons may now fit or overflow differently.
                ShowOverflowButton(btnEvaluateChat, !p->m_bValue);
                RelayoutButtons(false);
            }
            break;
        case MSG_ON_ORDER_NOTICE:
            if (auto p = Payload<CNormalStringData>(data, "MSG_ON_ORDER_NOTICE ptrData == NULL"))
                HandleWorkOrderPageNotice(p->m_strValue);
            break;
        case MSG_ON_CREATED_WORKORDER:
            if (auto p = Payload<CNormalString2BoolData>(data, "MSG_ON_CREATED_WORKORDER ptrData == NULL"))
                HandleWaitForWorkOrderChanged(p->m_strFirst, p->m_strSecond, p->m_bValue);
            break;
        case MSG_ON_HANDLE_WORKSHEET:
            // Runs the handler directly and not through Execute, so this path writes no Execute
            // trace and does not set m_inExecute.
            ActionUnCreatedWorkOrderExecute();
            break;
        default:
            break;
    }
}
