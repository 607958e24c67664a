#pragma once
// The top strip of the borderless main window: from right to left the window buttons, the menu
// button with the main menu, the refresh button, the contact button and the network state; in
// the middle the queue counters with their drop-down lists of waiting, chatting and transferred
// visitors. The bar never acts on the window itself: its buttons, double clicks and list picks
// publish events on the bus that the main window carries out, and the windows of the main menu
// open through the host (MainFrameHost.h).
//
// The queues sort by the 64-bit wait-start stamp (longest wait first) and wait texts count
// hours past 24 ("27:05:10"); a wait-start stamp ahead of the server clock shows "00:00:00".

#include <QFrame>
#include <QPointer>
#include <QTimer>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Controls/UnitZCustomListBoxEx.h"
#include "Frame/MainFrame/MainFrameHost.h"
#include "runtime/MsgCenter.h"

class QHBoxLayout;
class QLabel;
class QMenu;
class QAction;
class TImageButton;
class TTitlebarCounter;
class Favor;

namespace Quillmead::Util {
class Node;
}

namespace Quillmead::Vostrel {

struct AgentFaces;
class Visitor;
class TNavigationList;

// One row of the online-queue drop-down.
struct KWaitItemInfo {
    KWaitItemInfo(std::string visitorId, std::string text, std::string waitTime, int64_t waitStart = 0)
        : VisitorId(std::move(visitorId)),
          Text(std::move(text)),
          WaitTime(std::move(waitTime)),
          WaitStart(waitStart) {}
    std::string VisitorId;
    std::string Text;
    std::string WaitTime;  // "hh:mm:ss", hours not wrapped
    int64_t WaitStart;     // the visitor's wait-start stamp, ms
};

// The rights and company features the main menu shows its items by, beside the administrator
// type the agent knows. The login answer's side hands them in (SetMenuRights).
struct KMainMenuRights {
    bool favor = false;                // the operator's favourites right
    bool companySubject = false;       // company business subjects
    bool groupSubject = false;         // group business subjects
    bool blacklist = false;            // the blacklist right
    bool groupSubjectFeature = false;  // the company's group business subjects
    bool weChatNoticeFeature = false;  // the company's WeChat notices
};

// The wait since the stamp as "hh:mm:ss" with hours past 24; "00:00:00" for a stamp at or
// ahead of now.
std::string WaitTimeText(int64_t nowMs, int64_t waitStartMs);
// Row order: the earlier wait start first; equal stamps by the greater row text first.
bool CompareWaitItems(const KWaitItemInfo& a, const KWaitItemInfo& b);

class TMainTitlebarFrame : public QFrame, public IMsgBase {
    Q_OBJECT
public:
    explicit TMainTitlebarFrame(QWidget* owner = nullptr);
    ~TMainTitlebarFrame() override;

    // Not owned; null gives the default host.
    void SetHost(IMainFrameHost* host);
    void Notify(const std::shared_ptr<CData>& data) override;
    void InitLanguage();

    // ---- window buttons, network state ----
    // Shows the call-queue counter when the company has the call feature, then makes the
    // drop-downs and visitor lists (the main window's first show).
    void UpdateWaitForCallButton();
    // -1 broken, 0 very good, 1 good, 2 poor; other levels change nothing.
    void UpdateNetworkState(int level);
    int NetworkLevel() const { return m_networkLevel; }
    void SetRefreshEnabled(bool enabled);
    bool IsMaximized() const { return m_maximized; }
    // The window starts maximised or not, as the layout it takes says.
    void SetMaximized(bool maximized) {
        m_maximized = maximized;
        ShowMaximizedState();
    }
    void SetStyleSwitchEnabled(bool enabled);
    // 0 or 1; other values change nothing.
    void SetStyleSwitchImage(int viewMode);
    void CloseApplicationClick(QObject* sender);
    void WindowsMaxClick(QObject* sender);
    void WindowsMinClick(QObject* sender);
    void pnlTitleMiddleDblClick(QObject* sender);
    void pnlRightDblClick(QObject* sender);
    void btnRefreshClick(QObject* sender);

    // ---- main menu ----
    void btnMainMenuClick(QObject* sender);
    // Shows or hides the items by the operator's rights and the company's features.
    void UpdateMainMenuUI();
    void OnFavorInfoComingImpl();
    void ShowPersonalInfoForm();
    // Rebuilds the favourites submenu from the agent's favourites.
    void UpdateFavorMenuItem();
    void btnContactOpClick(QObject* sender);
    // Takes effect at the next UpdateMainMenuUI (event 90).
    void SetMenuRights(const KMainMenuRights& rights) { m_menuRights = rights; }
    const KMainMenuRights& GetMenuRights() const { return m_menuRights; }
    // The business-subject rights and feature as the agent holds them now (before event 90's
    // UpdateMainMenuUI).
    void TakeSubjectRightsFromAgent();
    // The contact link: the fixed fast server, command 3083, the company and the login id.
    std::string ContactUrl() const;
    QMenu* MainMenu() const { return pmMainMenu; }
    QMenu* FavorMenu() const { return MenuItemCollection; }
    bool FavorMenuDirty() const { return m_favorMenuDirty; }

    // ---- queue lists ----
    // Rebuilds the visitor lists and the counters from the visitor buckets (every refresh of
    // the visitor list); rebuilds or closes an open online-queue drop-down.
    void UpdateQueueLists();
    void CreateNavigationBar();
    void UpdateCurVisitorForNavigationBarImpl();
    void OnVisitorWaitForChattingImpl(Visitor* visitor);
    void StopReplaySound();
    void UpdateVisitorNewMessage(Visitor* visitor);
    // The waiting visitor with the earliest wait start; null for an empty queue.
    Visitor* GetLongestWaitingVisitor() const;
    int GetWaitingVisitorCount() const;
    // The visitor's wait as the online-queue drop-down shows it; "" for null.
    std::string GetWaitTimeText(const Visitor* visitor) const;
    // Opens the drop-down of the clicked counter.
    void Button_ChatWithMeClick(QObject* sender);
    const std::vector<KWaitItemInfo>& WaitItems() const { return m_waitItems; }
    TZCustomListBox* WaitForChatList() const { return WaitForChatListBox; }
    TZCustomListBox* ChatWithMeList() const { return ChatWithMeListBox; }
    TZCustomListBox* TransferChatList() const { return TransferChatListBox; }
    bool ReplaySoundActive() const { return TimerReplaySound.isActive(); }

    // The panels the main window drags the window by.
    QWidget* TitlePanel() const { return pnlTitle; }
    QWidget* RightPanel() const { return pnlRight; }
    QWidget* MiddlePanel() const { return pnlTitleMiddle; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The bar's parts: the queue counters; the right side with the contact, menu and window
    // buttons.
    void BuildControls();
    void BuildQueueCounters(QHBoxLayout* title);
    void BuildRightSide(QHBoxLayout* title);
    void BuildContactPanel(QHBoxLayout* right);
    void BuildMenuPanel(QHBoxLayout* right);
    void BuildWindowButtons(QHBoxLayout* right);
    // The main menu: its items, then what each opens.
    void BuildMainMenu();
    void BuildMainMenuItems();
    void ConnectMainMenu();
    void RegisterMsgCenterIds();
    void UnRegisterMsgCenterIds();
    void ShowMaximizedState();
    void SetCounter(TTitlebarCounter* counter, const QString& text, int count, int extra);
    void AdjustQueueButtonWidth(TTitlebarCounter* counter, int count, int extra);
    void UpdateNavCounter(TNavigationList* list, TZCustomListBox* box, TTitlebarCounter* counter, int extra);
    void UpdateWaitForChatList(bool justListed = false);
    // The waiting list's steps: the places of the waiting visitors in WaitForChatNavList,
    // longest waiting first; their rows into m_waitItems and the list box (only the times when
    // the same visitors show in the same order).
    void ListWaitingVisitors(const AgentFaces& agent, int64_t now, bool justListed);
    void ShowWaitRows(int64_t now);
    TZCustomListBox* CreateListBox(int kind);
    void ZCLB_WaitForChatClick(QObject* sender);
    void ZCLB_ChatWithMeClick(QObject* sender);
    void ZCLB_TransferChatClick(QObject* sender);
    void TimerReplaySoundTimer();
    // Adds the folder's entries to the menu; true when it added any.
    bool ProcessFavorMenu(QMenu* menu, const Quillmead::Util::Node* folder);
    void MenuItemChatSubjectManageClick();
    void MenuItemOptimizeClick();
    int ShowWindowUnpinned(EMainMenuWindow window);
    QPoint BelowButton(const QWidget* button) const;

    IMainFrameHost* m_host;
    double SystemScale = 1.0;
    bool m_maximized = false;
    bool m_favorMenuDirty = false;
    KMainMenuRights m_menuRights;
    int m_networkLevel = 0;

    QFrame* pnlTitle = nullptr;
    QFrame* pnlRight = nullptr;
    QFrame* pnlTitleMiddle = nullptr;
    QWidget* PanelMinMaxClose = nullptr;
    QWidget* PanelMenu = nullptr;
    QWidget* PanelContact = nullptr;
    TImageButton* WindowsMin = nullptr;
    TImageButton* WindowsMax = nullptr;
    TImageButton* CloseApplication = nullptr;
    TImageButton* btnMainMenu = nullptr;
    TImageButton* btnStyleSwitch = nullptr;
    TImageButton* btnRefresh = nullptr;
    TTitlebarCounter* btnContactOp = nullptr;
    QLabel* VirtualImage1 = nullptr;
    TTitlebarCounter* Button_WaitForChat = nullptr;
    TTitlebarCounter* Button_WaitForCall = nullptr;
    TTitlebarCounter* Button_ChatWithMe = nullptr;
    TTitlebarCounter* Button_TransferChat = nullptr;
    TTitlebarCounter* Button_WaitForEvalue = nullptr;
    QTimer TimerReplaySound;

    QMenu* pmMainMenu = nullptr;
    QMenu* MenuItemCollection = nullptr;
    QAction* MenuItemAddToFavor = nullptr;
    QAction* MenuItemManageFavor = nullptr;
    QAction* N9 = nullptr;
    QAction* MenuItemSet = nullptr;
    QAction* MenuItemAutoResponse = nullptr;
    QAction* MenuItemFAQManage = nullptr;
    QAction* MenuItemChatSubjectManage = nullptr;
    QAction* MenuItemBlacklist = nullptr;
    QAction* N12 = nullptr;
    QAction* MenuItemPersonalInfo = nullptr;
    QAction* MenuItemCompanyInfo = nullptr;
    QAction* MenuItemacco = nullptr;
    QAction* N3 = nullptr;
    QAction* MenuItemWeChatNotice = nullptr;
    QAction* MenuItemContact = nullptr;
    QAction* MenuItemAccessLog = nullptr;
    QAction* MenuItemOptimize = nullptr;
    QAction* MenuItemDiagnosis = nullptr;
    QAction* MenuItemAbout = nullptr;

    QPointer<TZCustomListBox> WaitForChatListBox;
    QPointer<TZCustomListBox> ChatWithMeListBox;
    QPointer<TZCustomListBox> TransferChatListBox;
    std::unique_ptr<TNavigationList> WaitForChatNavList;
    std::unique_ptr<TNavigationList> ChatWithMeNavList;
    std::unique_ptr<TNavigationList> TransferChatNavList;
    std::vector<KWaitItemInfo> m_waitItems;
    struct WaitPlace {
        int64_t start;      // the wait start the row sorts by
        uint32_t position;  // in WaitForChatNavList
    };
    std::vector<WaitPlace> m_waitOrder;  // during a drop-down build
    std::vector<std::string> m_futureStampsLogged;
    std::vector<Visitor*> m_waitingListed;  // during a refill: the visitors of WaitForChatNavList
    std::vector<std::string> m_chatLinesApplied;
    std::vector<std::string> m_transferLinesApplied;
    bool m_registered = false;
};

}  // namespace Quillmead::Vostrel
