#pragma once
// The chat toolbar above the chat: one row of owner-drawn buttons for the chat commands on the
// current visitor (or, from the visitor list's menu, the visitor under the mouse), the filter
// menu of the visitor list, the counters of chats waiting for an evaluation or a work order, a
// "..." button for what does not fit, and the visitor search box at its right end.

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/EventList.h"
#include "runtime/MsgCenter.h"

class Listener;
class QAction;
class QLineEdit;
class QTimer;
class QToolButton;
class TChatToolbarButton;
class TPopupBtnForm;
class TZCustomListBox;
struct TPopupToolbarEntry;

namespace Quillmead::Vostrel {
struct AgentFaces;
class Visitor;
class TWaitForEvalue;
}  // namespace Quillmead::Vostrel

// Where an action was started: the visitor list's menu acts on the visitor under the mouse,
// everything else on the current visitor.
enum class ToolbarActionOrigin { Button, MenuItem, Direct };

// One button that may move into the "..." popup.
struct ToolbarButtonItem {
    TChatToolbarButton* Button = nullptr;
    bool Shown = true;
    QAction* Action = nullptr;
    QAction* AltAction = nullptr;
};

class TVisitorChatToolbarFrame : public QWidget, public IMsgBase {
    Q_OBJECT
public:
    explicit TVisitorChatToolbarFrame(QWidget* owner = nullptr);
    ~TVisitorChatToolbarFrame() override;

    // The compact bar of a small screen: two rows of lower buttons, a little space between them
    // and the bar's bottom line.
    static constexpr int kCompactButtonHeight = 30;
    static constexpr int kCompactRowGap = 2;
    static constexpr int kCompactHeight = 2 * kCompactButtonHeight + kCompactRowGap + 1;

    void Notify(const std::shared_ptr<CData>& data) override;

    // ---- the main window's calls
    void ShowChatEvaluateForm();  // the evaluation windows, once the main window is shown
    // The evaluation counters and the toolbar's place in the filing replies, without the two
    // windows: the main window builds those once it has painted (EnsureEvaluateForms).
    void InitEvaluateCounters();
    // The evaluation windows that are not built yet; those that are stay as they are.
    void EnsureEvaluateForms();
    void StartChatManageButtonTimer();
    void UpdatePopupMenuButton(bool hide) { RelayoutButtons(hide); }
    void UseCompactLayout() { CompactLayout(); }
    void ResetSearchEditText(bool force);
    void StopTimers();
    void CreateEvaluateForms(bool reload = false);
    void RefreshEvaluateSubjects() { ReloadEvaluateSubjects(); }
    void FreeEvaluateForm();
    void FreeSecondEvaluateForm();
    // "MAX" or "MIN": the main window was maximised or restored.
    void SetWindowState(const std::string& state) { SetSearchPanelWidth(state); }

    // ---- the visitor list's calls
    // The visitor under the mouse, for commands from the list's menu; kept as an id and looked
    // up whenever a command runs, since the list frees visitors that have gone.
    void SetMenuVisitor(const std::string& visitorId) { MenuVisitorId = visitorId; }
    void SetMenuVisitor(const Quillmead::Vostrel::Visitor* visitor);
    // Runs the action as started from the given place (the list's menu items pass MenuItem).
    void Execute(QAction* action, ToolbarActionOrigin origin);
    // The item a menu of the visitor list shows for the action: it carries the action's text,
    // enabled and visible state, and runs the action on the menu's visitor. One per action,
    // owned by the toolbar.
    QAction* MenuItemAction(QAction* action);
    Quillmead::Vostrel::Visitor* GetActionVisitor(ToolbarActionOrigin origin) const;

    // ---- the bar
    void UpdateChatManageUI();
    void UpdateChatManageButtons();
    void DisableChatManageButtons();
    void RelayoutButtons(bool hidePopup);
    void CompactLayout();
    void ShowOverflowButton(TChatToolbarButton* button, bool shown);
    void RemoveOverflowButton(TChatToolbarButton* button);
    void BindButtonToAction(TChatToolbarButton* button, QAction* action);
    void SetButtonEnabled(TChatToolbarButton* button, bool enabled);
    const std::vector<ToolbarButtonItem>& OverflowItems() const { return OverflowButtons; }

    // ---- search box and filter menu
    void SearchEditKillFocus();
    void SetSearchPanelWidth(const std::string& mode);
    QString SearchText() const;  // the text as published
    void PublishSearch();

    // ---- counters
    void InitEvaluateForms();
    void ReloadEvaluateSubjects();
    void OnWaitForEvalueChangeImpl();
    void OnWaitForEvalueComingImpl(Quillmead::Vostrel::TWaitForEvalue* entry, bool show);
    void HandleEvaluateInfo(const std::string& visitorId, const std::string& chatId);
    void OnEvaluateChatDone(const std::string& chatId, bool success);
    void HandleWaitForWorkOrderChanged(const std::string& chatId, const std::string& second, bool created);
    void HandleWorkOrderPageNotice(const std::string& text);
    void AdjustCounterButtonWidth(TChatToolbarButton* button, int count, int extra);

    // ---- actions (the seventeen of the bar)
    QAction* ActionAcceptChat = nullptr;
    QAction* ActionAskForSynergy = nullptr;
    QAction* ActionCloseChat = nullptr;
    QAction* ActionCloseOperator = nullptr;
    QAction* ActionExitInsert = nullptr;
    QAction* ActionExitSynergyChat = nullptr;
    QAction* ActionInitiateChat = nullptr;
    QAction* ActionInsertChat = nullptr;
    QAction* ActionInterceptChat = nullptr;
    QAction* ActionInviteChat = nullptr;
    QAction* ActionMonitorOperator = nullptr;
    QAction* ActionRespondTransfer = nullptr;
    QAction* ActionShowVisitorList = nullptr;
    QAction* ActionTransferChat = nullptr;
    QAction* ActionUnMonitorOperator = nullptr;
    QAction* ActionEvaluateChat = nullptr;
    QAction* ActionUnCreatedWorkOrder = nullptr;

    // ---- controls
    QWidget* pnlToolBar = nullptr;
    QWidget* panelSearch = nullptr;
    QLineEdit* edtSearch = nullptr;
    QToolButton* btnSearch = nullptr;
    TChatToolbarButton* btnConfigVisitorList = nullptr;
    TChatToolbarButton* btnInviteChat = nullptr;
    TChatToolbarButton* btnInitiateChat = nullptr;
    TChatToolbarButton* btnResponseTransfer = nullptr;
    TChatToolbarButton* btnCoordination = nullptr;
    TChatToolbarButton* btnMonitor = nullptr;
    TChatToolbarButton* btnInsertChat = nullptr;
    TChatToolbarButton* btnInterceptChat = nullptr;
    TChatToolbarButton* btnCloseOperator = nullptr;
    TChatToolbarButton* btnEndChat = nullptr;
    TChatToolbarButton* btnEvaluateChat = nullptr;
    TChatToolbarButton* btnWorkOrderForChat = nullptr;
    TChatToolbarButton* BtnPopupMenu = nullptr;
    QTimer* Timer_SearchVisitor = nullptr;
    QTimer* Timer_ChatManageButtonEnabled = nullptr;
    TPopupBtnForm* PopupBtnForm = nullptr;
    TZCustomListBox* FilterMenu = nullptr;

    QString SearchPrompt;
    int PromptClearedCount = 0;
    double Scale = 1.0;
    std::string MenuVisitorId;

    // The evaluation windows are another pane's; the toolbar reaches them through this.
    struct EvaluateWindows;
    std::unique_ptr<EvaluateWindows> Evaluate;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // ---- construction steps
    void MakeActions();
    void BuildButtons();
    void BuildSearchBox();
    // ---- the chat buttons by the current visitor's state
    void RebindButton(TChatToolbarButton* b, QAction* a);
    void UpdateTransferButtons(const Quillmead::Vostrel::Visitor& v);
    void UpdateOperatorButtons(const Quillmead::Vostrel::Visitor& v,
                               const Quillmead::Vostrel::AgentFaces& agent);
    QAction* MakeAction(const char* name, int key, const char* text);
    // Publishes through the agent's posters as a sent (waiting) call.
    static void Raise(const std::function<void(::Listener&)>& poster, const char* where);
    void InitLanguage();
    void LayoutBar();
    void BtnPopupMenuClick();
    void ActionShowVisitorListExecute();
    void ZCLB_VisitorListFilterClick();
    void btnSearchClick();
    void edtSearchChange();
    void CollapseSearch(bool resizePanel);
    bool SearchEmptyOrPrompt() const;
    void SetSearchLooks(bool prompt);
    void SetActionRightsVisible(QAction* action, bool visible);
    void ApplyVisibility();
    void SetVisitorWorkOrderFlag(const std::string& chatId, bool created);
    QString ToolbarText(int key, const char* def) const;
    static void SetActionHint(QAction* action, const QString& hint);
    QPixmap Picture(const QString& name, double scale) const;

    // The handlers of 18.108 and 18.109; each receives where it was started.
    void ActionAcceptChatExecute(ToolbarActionOrigin origin);
    void ActionCloseChatExecute(ToolbarActionOrigin origin);
    void ActionTransferChatExecute(ToolbarActionOrigin origin);
    void ActionRespondTransferExecute(ToolbarActionOrigin origin);
    void ActionAskForSynergyExecute(ToolbarActionOrigin origin);
    void ActionExitSynergyChatExecute(ToolbarActionOrigin origin);
    void ActionMonitorOperatorExecute(ToolbarActionOrigin origin);
    void ActionUnMonitorOperatorExecute(ToolbarActionOrigin origin);
    void ActionInsertChatExecute(ToolbarActionOrigin origin);
    void ActionExitInsertExecute(ToolbarActionOrigin origin);
    void ActionInterceptChatExecute(ToolbarActionOrigin origin);
    void ActionCloseOperatorExecute(ToolbarActionOrigin origin);
    void ActionInviteChatExecute(ToolbarActionOrigin origin);
    void ActionInitiateChatExecute(ToolbarActionOrigin origin);
    void ActionEvaluateChatExecute();
    void ActionUnCreatedWorkOrderExecute();
    int Confirm(const std::string& text) const;
    void NoticeBox(const std::string& text) const;

    std::vector<ToolbarButtonItem> OverflowButtons;
    std::vector<TChatToolbarButton*> m_buttons;  // the twelve action buttons, left to right
    std::vector<TPopupToolbarEntry> m_popupEntries;
    std::vector<std::pair<QAction*, QAction*>> m_menuItems;  // action, its menu item
    bool m_inExecute = false;
    // The toolbar's place in the contact-record manager's filing replies.
    Quillmead::Vostrel::EventSubscription m_evaluateDone;
};
