// TVisitorListFrame: the row menu, its items by the operator's rights and the menu visitor's
// state, the star and the copy commands.
#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QMenu>

#include "Frame/VisitorList/OperatorRightsCheck.h"
#include "Frame/VisitorList/UnitVisitorListFrame.h"
#include "Frame/VisitorList/VisitorGridModel.h"
#include "Frame/VisitorList/VisitorListFrameShared.h"
#include "agent/AgentChatCalls.h"
#include "agent/AgentChecks.h"
#include "agent/AgentFaces.h"
#include "agent/AgentLookup.h"
#include "agent/AgentSettings.h"
#include "model/VChatItems.h"
#include "model/Visitor.h"
#include "runtime/Loger.h"
#include "session/Operator.h"
#include "ui/Palette.h"
#include "ui/Pictures.h"
#include "ui/UnitCustomMessageBox.h"

using namespace Quillmead::Vostrel;
using namespace Quillmead::Vostrel::VisitorGrid;
using namespace VisitorListFrameShared;

namespace {

// Milliseconds between 0001-01-01 and 1970-01-01: the star time counts from the former.
constexpr int64_t kEpochFromYearOne = 62135596800000LL;

// The operator's own chat, alone or shared, or one it is transferring; taking part in another
// operator's chat is not.
bool OwnChat(int s) {
    using namespace VisitorState;
    // UpdateTransferItems and UpdatePopupMenuItems both rest on this test, so a state added here
    // opens the transfer item and the close item together. The synergy item uses its own narrower
    // test, which leaves out TransferPending.
    return s == Chatting || s == TransferPending || s == ChattingShared;
}

}  // namespace

// ================================================================ row menu

void TVisitorListFrame::BuildRowMenu() {
    // Items appear in the order they are added, so the sequence of calls below is the layout. The
    // frame is the menu's parent and frees it with itself. InitLanguage and ConnectRowMenu
    // dereference the item pointers, so both have to come after the last item is made.
    PopupMenuVisitorList = new QMenu(this);
    PopupMenuVisitorList->setObjectName(QStringLiteral("PopupMenuVisitorList"));
    // The arguments fill %1 to %6 in this order: background, border, text, selected item, disabled
    // text, separator. A colour added in the middle shifts the ones after it.
    PopupMenuVisitorList->setStyleSheet(
        QStringLiteral("QMenu{background:%1;border:1px solid %2;padding:4px 0;}"
                       "QMenu::item{padding:5px 24px 5px 28px;color:%3;}"
                       "QMenu::item:selected{background:%4;}QMenu::item:disabled{color:%5;}"
                       "QMenu::separator{height:1px;background:%6;margin:3px 8px;}")
            .arg(Palette::Css(Palette::White), Palette::Css(Palette::FrameGrey), Palette::Css(Palette::Black),
                 Palette::Css(Palette::ListMenuHover), Palette::Css(Palette::MenuDisabled),
                 Palette::Css(Palette::LinePale)));
    // The object name equals the member name and the text stays empty here; InitLanguage supplies
    // the captions.
    auto item = [this](const char* name) {
        QAction* a = PopupMenuVisitorList->addAction(QString());
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    MenuItemAcceptWaitForLongerVisitor = item("MenuItemAcceptWaitForLongerVisitor");
    PopupMenuVisitorList->addSeparator();
    MenuItemMarkStar = item("MenuItemMarkStar");
    MenuItemInviteChat = item("MenuItemInviteChat");
    MenuItemInitiateChat = item("MenuItemInitiateChat");
    // Kept in a member because UpdateInviteItems hides and shows this separator with the visitor's
    // state.
    MenuItem5 = PopupMenuVisitorList->addSeparator();
    MenuItemTransfer = item("MenuItemTransfer");
    MenuItemAskForSynergy = item("MenuItemAskForSynergy");
    MenuItemAskForSynergy->setEnabled(false);
    PopupMenuVisitorList->addSeparator();
    MenuItemMonitorOperator = item("MenuItemMonitorOperator");
    MenuItemInsertChat = item("MenuItemInsertChat");
    MenuItemInterceptChat = item("MenuItemInterceptChat");
    MenuItemCloseOperator = item("MenuItemCloseOperator");
    // Kept in a member because UpdateMenuVisibility hides it when the four items above it are
    // hidden.
    MenuItem13 = PopupMenuVisitorList->addSeparator();
    MenuItemCloseChat = item("MenuItemCloseChat");
    PopupMenuVisitorList->addSeparator();
    MenuItemCopyChatID = item("MenuItemCopyChatID");
    MenuItemCopyVName = item("MenuItemCopyVName");
    MenuItemCopyIP = item("MenuItemCopyIP");
    MenuItemCopyAll1 = item("MenuItemCopyAll1");
    PopupMenuVisitorList->addSeparator();
    MenuItemAddToBlackList = item("MenuItemAddToBlackList");
    InitLanguage();
    ConnectRowMenu();
}

void TVisitorListFrame::ConnectRowMenu() {
    // Enabled states and bound actions are worked out anew at each opening, for the visitor in
    // m_hoverVisitorId at that moment. The handlers below read that id when the item is clicked,
    // not when they are connected.
    connect(PopupMenuVisitorList, &QMenu::aboutToShow, this, [this] { UpdatePopupMenuItems(); });
    connect(MenuItemMarkStar, &QAction::triggered, this, [this] { ToggleVisitorStar(m_hoverVisitorId); });
    connect(MenuItemCopyChatID, &QAction::triggered, this, [this] { CopyItem(0); });
    connect(MenuItemCopyVName, &QAction::triggered, this, [this] { CopyItem(1); });
    connect(MenuItemCopyIP, &QAction::triggered, this, [this] { CopyItem(2); });
    connect(MenuItemCopyAll1, &QAction::triggered, this, [this] { CopyItem(3); });
    connect(MenuItemAddToBlackList, &QAction::triggered, this, [this] {
        if (OnAddToBlackList) OnAddToBlackList(m_hoverVisitorId);
    });
    // These items have no fixed command: RunMenuItem runs whatever action is bound at the time of
    // the click. That lets one item serve two commands, as MenuItemCloseChat does with AcceptChat
    // for a waiting visitor and CloseChat for the others.
    for (QAction* bound : {MenuItemInviteChat, MenuItemInitiateChat, MenuItemTransfer, MenuItemAskForSynergy,
                           MenuItemMonitorOperator, MenuItemInsertChat, MenuItemInterceptChat,
                           MenuItemCloseOperator, MenuItemCloseChat})
        connect(bound, &QAction::triggered, this, [this, bound] { RunMenuItem(bound); });
}

// Visibility follows the operator's rights and online state, while UpdatePopupMenuItems decides
// from the visitor's state whether an item is enabled. Without an agent the items stay as they
// were.
void TVisitorListFrame::UpdateMenuVisibility() {
    const AgentFaces agent = CurrentAgentFaces();
    if (!agent) return;
    const bool admin = agent.settings->IsAdministrator();
    const bool online = agent.checks->CanReceiveOnline();
    // Inviting and initiating need the online state and the right together; the four operator
    // items below are shown by right alone, whatever the online state.
    MenuItemInviteChat->setVisible(online && OperatorHoldsRight(agent, kRightInvite));
    MenuItemInitiateChat->setVisible(online && OperatorHoldsRight(agent, kRightInitiate));
    MenuItemMonitorOperator->setVisible(AdminOrHoldsRight(agent, kRightMonitor));
    MenuItemInsertChat->setVisible(AdminOrHoldsRight(agent, kRightInsert));
    MenuItemInterceptChat->setVisible(AdminOrHoldsRight(agent, kRightIntercept));
    MenuItemCloseOperator->setVisible(AdminOrHoldsRight(agent, kRightCloseOperator));
    // With all four items hidden, nothing is left between the separator above them and MenuItem13,
    // so this one goes too.
    if (!MenuItemMonitorOperator->isVisible() && !MenuItemInsertChat->isVisible() &&
        !MenuItemInterceptChat->isVisible() && !MenuItemCloseOperator->isVisible())
        MenuItem13->setVisible(false);
    MenuItemCloseChat->setVisible(online);
    MenuItemAddToBlackList->setVisible(admin);
}

// Ties a menu item to the action that RunMenuItem will run, through the item's "boundAction"
// property. The property holds a plain pointer that does not follow the action's deletion, so a
// bound action has to outlive its use by the menu. A null action clears the binding and leaves the
// caption alone.
void TVisitorListFrame::BindItem(QAction* item, QAction* action, bool setCaption) {
    const bool newly = item->property("boundAction").value<QObject*>() != action;
    item->setProperty("boundAction", QVariant::fromValue<QObject*>(action));
    // The caption is copied when the binding changes, or at every call if setCaption is true. With
    // setCaption false, a text that InitLanguage sets later survives as long as the same action
    // stays bound.
    if (action && (setCaption || newly)) {
        const QString hint = action->toolTip().isEmpty() ? action->text() : action->toolTip();
        if (!hint.isEmpty()) item->setText(hint);
    }
}

void TVisitorListFrame::RunMenuItem(QAction* item) {
    // The property stores a QObject pointer, so it is cast back here; an item that was never
    // bound, or was bound to null, gives null and the click does nothing.
    auto* action = qobject_cast<QAction*>(item->property("boundAction").value<QObject*>());
    if (!action) return;
    // Looked up at use: the visitor may have left since the menu opened.
    if (!CurrentAgentFaces() || !CurrentAgentFaces().lookup->GetVisitorByID(m_hoverVisitorId)) {
        LOG_WARN("TVisitorListFrame::RunMenuItem", "the menu's visitor is gone");
        return;
    }
    // The owner learns the visitor before the action runs, so that a handler asking for the menu's
    // visitor finds the right one. If OnRunMenuAction is set it takes the place of trigger, and
    // the action is then not triggered from here.
    if (OnMenuVisitor) OnMenuVisitor(m_hoverVisitorId);
    if (OnRunMenuAction)
        OnRunMenuAction(action);
    else
        action->trigger();
}

void TVisitorListFrame::UpdatePopupMenuItems() {
    const AgentFaces agent = CurrentAgentFaces();
    // This item concerns the waiting queue and not the visitor under the mouse, so it is settled
    // before the lookup and keeps its state when there is no visitor. Without the
    // WaitingVisitorCount hook it is disabled.
    MenuItemAcceptWaitForLongerVisitor->setEnabled(WaitingVisitorCount && WaitingVisitorCount() > 0);
    Visitor* v =
        agent && !m_hoverVisitorId.empty() ? agent.lookup->GetVisitorByID(m_hoverVisitorId) : nullptr;
    QAction* acting[] = {MenuItemCopyChatID, MenuItemCopyVName,     MenuItemCopyIP,
                         MenuItemCopyAll1,   MenuItemInviteChat,    MenuItemInitiateChat,
                         MenuItemTransfer,   MenuItemAskForSynergy, MenuItemMonitorOperator,
                         MenuItemInsertChat, MenuItemInterceptChat, MenuItemCloseOperator,
                         MenuItemCloseChat,  MenuItemMarkStar};
    // No agent, an empty id or a visitor who has left all end here. The items are disabled but
    // keep their captions and bindings, which is why RunMenuItem does its own lookup.
    if (!v) {
        for (QAction* a : acting) a->setEnabled(false);
        return;
    }
    MenuItemCopyAll1->setEnabled(true);
    MenuItemCopyIP->setEnabled(true);
    MenuItemCopyVName->setEnabled(true);
    // The other copy commands work for any visitor found; the chat id needs a chat that is running
    // or has been.
    MenuItemCopyChatID->setEnabled(v->IsChatting() || v->WasInChat());
    UpdateStarItem(*v);
    UpdateInviteItems(*v);
    UpdateTransferItems(*v);
    UpdateOperatorItems(*v, agent);
    // The close item doubles as the accept item: for a waiting visitor it is bound to AcceptChat
    // and takes that caption, and for the next visitor the binding changes back to CloseChat,
    // enabled for the operator's own chats.
    if (v->state == VisitorState::Waiting)
        BindEnabled(MenuItemCloseChat, m_actions.AcceptChat, true);
    else
        BindEnabled(MenuItemCloseChat, m_actions.CloseChat, OwnChat(v->state));
}

// A null action leaves the item disabled whatever the caller asks for, so callers can pass true
// without testing the action first.
void TVisitorListFrame::BindEnabled(QAction* item, QAction* action, bool enabled, bool setCaption) {
    BindItem(item, action, setCaption);
    item->setEnabled(enabled && action != nullptr);
}

void TVisitorListFrame::UpdateStarItem(const Visitor& v) {
    // Starts from the disabled, unstarred look, so that nothing remains from the visitor of the
    // previous opening.
    MenuItemMarkStar->setEnabled(false);
    MenuItemMarkStar->setText(ListText(10054, "星标置顶"));
    if (v.IsChattingWithMe(false)) {
        MenuItemMarkStar->setEnabled(true);
        if (v.starred) MenuItemMarkStar->setText(ListText(10055, "取消星标置顶"));
        // Text and icon show what a click will do, not the present state: a starred visitor gets
        // the removing caption and grid-star-off.
        MenuItemMarkStar->setIcon(
            Pictures::Icon(v.starred ? QStringLiteral("grid-star-off") : QStringLiteral("grid-star-on")));
    } else {
        MenuItemMarkStar->setIcon(QIcon());
    }
}

void TVisitorListFrame::UpdateInviteItems(const Visitor& v) {
    // In the other states both items are disabled without touching their bindings, and the
    // separator below them is hidden. The binding is renewed when a browsing or invited visitor
    // comes up again.
    if (v.state != VisitorState::Browsing && v.state != VisitorState::Invited) {
        MenuItemInviteChat->setEnabled(false);
        MenuItemInitiateChat->setEnabled(false);
        MenuItem5->setVisible(false);
    } else {
        BindItem(MenuItemInviteChat, m_actions.InviteChat);
        BindItem(MenuItemInitiateChat, m_actions.InitiateChat);
        MenuItemInviteChat->setEnabled(m_actions.InviteChat != nullptr);
        // Initiating has one more condition than inviting: a visitor for whom IsBcpChat holds can
        // be invited but not initiated.
        MenuItemInitiateChat->setEnabled(m_actions.InitiateChat != nullptr && !v.IsBcpChat());
        MenuItem5->setVisible(true);
    }
}

void TVisitorListFrame::UpdateTransferItems(const Visitor& v) {
    using namespace VisitorState;
    const int s = v.state;
    // One item covers both sides of a transfer. In an own chat it starts one; otherwise it is
    // bound to RespondTransfer and enabled when the state is TransferOffered. A browsing visitor
    // therefore shows it disabled with the respond binding.
    if (OwnChat(s))
        BindEnabled(MenuItemTransfer, m_actions.TransferChat, true);
    else
        BindEnabled(MenuItemTransfer, m_actions.RespondTransfer, s == TransferOffered);
    // An operator who joined by synergy gets the way out in place of the request. TransferPending
    // falls to the else branch and is disabled there: the chat can still be transferred, but no
    // help can be asked for.
    if (s == TakingPart && v.joinedBySynergy)
        BindEnabled(MenuItemAskForSynergy, m_actions.ExitSynergyChat, true);
    else
        BindEnabled(MenuItemAskForSynergy, m_actions.AskForSynergy, s == Chatting || s == ChattingShared);
}

// The agent has to be present, since the login operator is looked up without a test;
// UpdatePopupMenuItems calls this after it has found a visitor through that agent.
void TVisitorListFrame::UpdateOperatorItems(const Visitor& v, const AgentFaces& agent) {
    using namespace VisitorState;
    const int s = v.state;
    const bool othersChat = s == ChattingWithOther || s == OthersShared;
    // Null when the visitor has no chat or the chat gives no operator, so each use below tests it
    // first.
    Operator* owner = v.currentChat ? v.currentChat->GetOperator() : nullptr;
    // Ending a watch needs no right. Starting one needs another operator's chat, a known owner who
    // is not an administrator, and the monitor right.
    if (s == Monitored) {
        BindEnabled(MenuItemMonitorOperator, m_actions.UnMonitorOperator, true);
    } else {
        const bool may = othersChat && owner && owner->type != OperatorType::Administrator &&
                         AdminOrHoldsRight(agent, kRightMonitor);
        BindEnabled(MenuItemMonitorOperator, m_actions.MonitorOperator, may);
    }
    if (s == TakingPart && v.joinedByInsert) {
        BindEnabled(MenuItemInsertChat, m_actions.ExitInsert, true);
    } else {
        // An unknown owner does not block inserting; a virtual one does. Inserting is also open
        // while the chat is monitored, so watching can lead straight to joining.
        const bool may = (othersChat || s == Monitored) && !(owner && owner->type == OperatorType::Virtual);
        BindEnabled(MenuItemInsertChat, m_actions.InsertChat, may);
    }
    if (othersChat || s == Monitored)
        BindEnabled(MenuItemInterceptChat, m_actions.InterceptChat, true, false);
    else
        MenuItemInterceptChat->setEnabled(false);
    // Closing depends on who owns the chat and not on its state: the owner has to be known,
    // neither administrator nor virtual, and not the login operator. In the operator's own chat
    // the ids are equal and the item is disabled. With no login operator myId is empty.
    const Operator* me = agent.lookup->GetLoginOperator();
    const std::string myId = me ? me->id : std::string();
    if (owner && owner->type != OperatorType::Administrator && owner->type != OperatorType::Virtual &&
        owner->id != myId)
        BindEnabled(MenuItemCloseOperator, m_actions.CloseOperator, true, false);
    else
        MenuItemCloseOperator->setEnabled(false);
}

void TVisitorListFrame::ToggleVisitorStar(const std::string& vid) {
    const AgentFaces agent = CurrentAgentFaces();
    Visitor* v = agent && !vid.empty() ? agent.lookup->GetVisitorByID(vid) : nullptr;
    if (!v) return;
    GeneralConfig* general = AppConfig::GetGeneralConfig();
    // The notice is shown while the setting's flag is on and the flag is cleared right after, so
    // later toggles go through without it.
    if (general->initMarkStarPrompt) {
        ShowCustomMessageBox(
            AppLanguage::GetInstance()->GetText(kListSection, 10057, "星标置顶后的对话将不会自动结束"),
            AppLanguage::GetInstance()->GetText("string", 10188, "系统通知"), 3);
        general->initMarkStarPrompt = false;
        // The notice's nested loop may have run a refresh that removed the visitor.
        v = agent.lookup->GetVisitorByID(vid);
        if (!v) return;
    }
    // The flag is flipped first, so ActionMarkStar and the star time below both work from the new
    // value.
    v->starred = !v->starred;
    agent.chat->ActionMarkStar(v, v->starred);
    const QDateTime now = QDateTime::currentDateTime();
    // Local time in milliseconds since 0001-01-01, or 0 for no star. The offset is in seconds,
    // hence the factor 1000: at UTC+8 it is 28800 and adds 28800000. At the Unix epoch that gives
    // 62135596800000 + 28800000 = 62135625600000.
    v->starTime = v->starred ? now.toMSecsSinceEpoch() + now.offsetFromUtc() * 1000LL + kEpochFromYearOne : 0;
    RefreshStarCell(m_model->RowOf(vid));
}

void TVisitorListFrame::CopyToClipboard(const std::string& text) {
    // The text is taken as UTF-8, which is what fromStdString expects. Without a clipboard nothing
    // happens.
    if (QClipboard* cb = QGuiApplication::clipboard()) cb->setText(QString::fromStdString(text));
}

// The numbers are set in ConnectRowMenu: 0 chat id, 1 name, 2 address, and 3, like any other
// value, the whole row.
void TVisitorListFrame::CopyItem(int which) {
    const AgentFaces agent = CurrentAgentFaces();
    Visitor* v =
        agent && !m_hoverVisitorId.empty() ? agent.lookup->GetVisitorByID(m_hoverVisitorId) : nullptr;
    if (!v) return;
    switch (which) {
        case 0:
            CopyToClipboard(v->GetChatIdText());
            break;
        case 1:
            CopyToClipboard(v->GetDisplayName());
            break;
        case 2:
            CopyToClipboard(v->ip);
            break;
        default: {
            const std::vector<GridColumn> columns = CurrentColumns();
            std::string text;
            for (size_t i = 0; i < columns.size(); ++i) {
                // Columns with the blank caption are left out, and a line break follows each
                // written column except the last one. Columns blank, A and B with values x and y
                // give "A:x", a line break, then "B:y".
                if (columns[i].caption == kBlankCaption) continue;
                text += columns[i].caption + ":" + ShowText(v, columns[i].column, agent);
                if (i + 1 != columns.size()) text += "\r\n";
            }
            CopyToClipboard(text);
        }
    }
}

void TVisitorListFrame::InitLanguage() {
    struct Item {
        QAction* item;
        int key;
        const char* def;
    };
    // Every item has to exist before this runs. For items bound to an action the text is a
    // starting caption that BindItem may replace with the action's tool tip; MenuItemMarkStar uses
    // the same key as UpdateStarItem, so the two agree.
    const Item items[] = {{MenuItemAcceptWaitForLongerVisitor, 10006, "接入排队时间最长的访客"},
                          {MenuItemAddToBlackList, 10007, "加入访客黑名单"},
                          {MenuItemAskForSynergy, 10008, "请求协同"},
                          {MenuItemCloseChat, 10009, "结束对话"},
                          {MenuItemCloseOperator, 10010, "关闭客服"},
                          {MenuItemCopyAll1, 10011, "复制访客所有信息"},
                          {MenuItemCopyChatID, 10012, "复制对话ID"},
                          {MenuItemCopyIP, 10013, "复制访客IP"},
                          {MenuItemCopyVName, 10014, "复制访客姓名"},
                          {MenuItemInitiateChat, 10015, "主动对话"},
                          {MenuItemInsertChat, 10016, "插入对话"},
                          {MenuItemInterceptChat, 10017, "拦截对话"},
                          {MenuItemInviteChat, 10018, "邀请访客"},
                          {MenuItemMonitorOperator, 10019, "监控客服"},
                          {MenuItemTransfer, 10020, "传送对话"},
                          {MenuItemMarkStar, 10054, "星标置顶"}};
    for (const Item& i : items) {
        i.item->setText(ListText(i.key, i.def));
        i.item->setToolTip(i.item->text());
    }
}
